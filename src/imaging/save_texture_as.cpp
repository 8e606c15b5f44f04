#include "imaging/save_texture_as.h"

#include <QFileInfo>
#include <QSaveFile>

#include "imaging/dib_section.h"
#include "imaging/jpeg_error.h"
#include "imaging/jpeg_writer.h"
#include "imaging/report_error.h"
#include "imaging/texture_source.h"
#include "movie/swf/limits.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"

namespace tintara::imaging {

namespace {

const QString kSaveFilter = QStringLiteral("JPEG Files (*.JPG)|*.jpg|Bitmap Files (*.bmp)|*.bmp");

bool savable(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           std::uint32_t(size.width()) <= movie::limits::kMaxSavedPictureSide &&
           std::uint32_t(size.height()) <= movie::limits::kMaxSavedPictureSide;
}

bool isJpegPath(const QString& path) { return path.right(3).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0; }

bool writeJpeg(const QImage& picture, const QString& path) {
    cDIBSection buffer;
    buffer.CreateFromPicture(picture);
    try {
        return SaveJpegFile(buffer, path, kJpegQuality);
    } catch (const JpegError&) {
        return false;
    }
}

// A 24-bit Windows bitmap file, whatever the path's extension.
bool writeBitmap(const QImage& picture, const QString& path) {
    if (!savable(picture.size())) return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           picture.convertToFormat(QImage::Format_RGB888).save(&file, "BMP") && file.commit();
}

bool replaceConfirmed(platform::Platform& platform, QWidget* owner, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return platform.message(owner, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                            path + QStringLiteral(" already exists.\nDo you want to replace it?")) ==
           platform::MessageAnswer::Yes;
}

}  // namespace

bool SaveTextureAs(platform::Platform& platform, QWidget* owner, TextureSource& source) {
    // The picture is taken when Save As is pressed; the movie may play on while
    // the dialog is open.
    const QImage shown = source.displayedPicture();
    QSize declared = source.declaredSize();
    if (declared.isEmpty()) declared = shown.size();  // no size declared: what is shown
    QImage full;  // stays null over the limit, which fails a JPEG write below
    if (savable(declared)) full = declared == shown.size() ? shown : source.renderedPicture(declared);

    const platform::DialogChoice choice =
        platform::CD_ShowOpen_Save(platform, owner, {}, QStringLiteral("jpg"), {}, kSaveFilter, false);
    if (!choice.confirmed || !replaceConfirmed(platform, owner, choice.path)) return false;

    const bool written = isJpegPath(choice.path) ? writeJpeg(full, choice.path) : writeBitmap(shown, choice.path);
    if (!written) {
        ReportError(platform, owner);
        return false;
    }
    source.clearPictureChanged();
    return true;
}

}  // namespace tintara::imaging
