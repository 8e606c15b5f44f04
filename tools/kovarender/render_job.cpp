/*
 * Turns parsed options into one written picture. renderJob loads the template into a session, goes
 * to the part, applies the changes in the order given, then the effects, and lets the movie
 * settle. Only then does it ask for the declared size, because a frame jump or a later command can
 * replace it. renderSize turns that size into the final one, and failures found here leave as
 * BadInput.
 */
#include "render_job.h"

#include <QFileInfo>

#include <cmath>

#include "imaging/save_texture_as.h"
#include "movie/swf/limits.h"
#include "template_session.h"

namespace tintara::kovarender {

namespace {

constexpr int kMaxSide = int(movie::limits::kMaxSavedPictureSide);

imaging::SavedFormat outputFormat(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return imaging::SavedFormat::Jpeg;
    if (suffix == QLatin1String("png")) return imaging::SavedFormat::Png;
    if (suffix == QLatin1String("bmp")) return imaging::SavedFormat::Bitmap;
    throw BadInput(QStringLiteral("-o %1: the file must end in .jpg, .png or .bmp").arg(path));
}

}  // namespace

QSize renderSize(const RenderOptions& options, QSize declared) {
    QSize size = declared;
    QString option = QStringLiteral("the declared size");
    if (options.size) {
        size = *options.size;
        option = QStringLiteral("--size");
    } else if (options.scale) {
        // The 1e9 cap keeps large results convertible to int: a width of 1000000 at scale 10000
        // gives 1e10, which no 32-bit int holds. A side of 300 at 0.5 becomes 150, and a side of 1
        // at 0.4 rounds to 0, which the check below refuses.
        const double w = std::nearbyint(declared.width() * *options.scale);
        const double h = std::nearbyint(declared.height() * *options.scale);
        size = QSize(int(std::min(w, 1e9)), int(std::min(h, 1e9)));
        option = QStringLiteral("--scale");
    }
    if (size.width() < 1 || size.height() < 1)
        throw BadInput(QStringLiteral("%1: %2 x %3 pixels is no picture").arg(option).arg(size.width()).arg(size.height()));
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        throw BadInput(QStringLiteral("%1: %2 x %3 pixels is over the limit of %4 pixels a side")
                           .arg(option)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(kMaxSide));
    return size;
}

QSize renderJob(const RenderOptions& options, const QString& workFolder) {
    // Decided first, so that a wrong suffix fails before the template is loaded and played.
    const imaging::SavedFormat format = outputFormat(options.output);
    TemplateSession session(options.templatePath, workFolder);
    session.goToPart(options.part);
    for (const Change& change : options.changes) session.apply(change);
    // Effects are written in the order of kEffects, not of the command line, and one without a
    // value is left untouched.
    for (effects::Effect effect : effects::kEffects)
        if (const std::optional<int> value = options.effects[std::size_t(effect)]) session.applyEffect(effect, *value);
    session.settle(options.frames);
    const QSize size = renderSize(options, session.declaredSize());
    const QImage picture = session.render(size);
    if (picture.isNull()) throw BadInput(QStringLiteral("the picture of %1 x %2 pixels could not be rendered")
                                             .arg(size.width())
                                             .arg(size.height()));
    if (std::optional<QString> failed = imaging::WriteTextureFile(format, picture, options.output, options.quality))
        throw BadInput(QStringLiteral("-o %1: %2").arg(options.output, *failed));
    return size;
}

}  // namespace tintara::kovarender
