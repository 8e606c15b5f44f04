#include "imaging/save_texture_as.h"

#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include "imaging/dib_section.h"
#include "imaging/jpeg_error.h"
#include "imaging/jpeg_writer.h"
#include "imaging/report_error.h"
#include "imaging/texture_source.h"
#include "movie/swf/limits.h"
#include "platform/common_dialog.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::imaging {

namespace {

const QString kSaveFilter = QStringLiteral("JPEG Files (*.JPG)|*.jpg|Bitmap Files (*.bmp)|*.bmp");

bool savable(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           std::uint32_t(size.width()) <= movie::limits::kMaxSavedPictureSide &&
           std::uint32_t(size.height()) <= movie::limits::kMaxSavedPictureSide;
}

// A path ending in "jpg" is a JPEG, as are the other JPEG extensions; a ".png"
// is a PNG, so that no file's content contradicts its name. Anything else is a bitmap.
SavedFormat formatOf(const QString& path) {
    if (path.right(3).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0) return SavedFormat::Jpeg;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe") || suffix == QLatin1String("jfif"))
        return SavedFormat::Jpeg;
    if (suffix == QLatin1String("png")) return SavedFormat::Png;
    return SavedFormat::Bitmap;
}

QString overTheLimit(QSize size) {
    return QStringLiteral("the picture of %1 x %2 pixels is over the limit of %3 a side")
        .arg(size.width())
        .arg(size.height())
        .arg(movie::limits::kMaxSavedPictureSide);
}

// Each writer gives the reason it failed, or nothing when it wrote the file.
std::optional<QString> writeJpeg(const QImage& picture, QSize size, const QString& path,
                                 int quality = kJpegQuality) {
    if (picture.isNull()) return savable(size) ? QStringLiteral("the movie could not be rendered") : overTheLimit(size);
    cDIBSection buffer;
    buffer.CreateFromPicture(picture);
    try {
        SaveJpegFile(buffer, path, quality);
        return std::nullopt;
    } catch (const JpegError& e) {
        return e.reason();
    }
}

// A 24-bit picture file in Qt's format "BMP" or "PNG".
std::optional<QString> writeImageFile(const QImage& picture, QSize size, const QString& path, const char* format) {
    if (picture.isNull()) return savable(size) ? QStringLiteral("the movie could not be rendered") : overTheLimit(size);
    if (!savable(picture.size())) return overTheLimit(picture.size());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&file, format)) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                     : QStringLiteral("the picture could not be encoded");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

// JPEG and PNG at the declared size, a bitmap at the displayed size.
std::optional<QString> writePicture(SavedFormat format, const QImage& full, QSize declared, const QImage& shown,
                                    const QString& path) {
    switch (format) {
    case SavedFormat::Jpeg: return writeJpeg(full, declared, path);
    case SavedFormat::Png: return writeImageFile(full, declared, path, "PNG");
    case SavedFormat::Bitmap: break;
    }
    return writeImageFile(shown, shown.size(), path, "BMP");
}

const char* formatName(SavedFormat format) {
    switch (format) {
    case SavedFormat::Jpeg: return "JPEG";
    case SavedFormat::Png: return "PNG";
    case SavedFormat::Bitmap: break;
    }
    return "bitmap";
}

bool replaceConfirmed(platform::Platform& platform, QWidget* owner, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return platform.message(owner, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                            path + QStringLiteral(" already exists.\nDo you want to replace it?")) ==
           platform::MessageAnswer::Yes;
}

}  // namespace

SavedFormat savedFormatOf(const QString& path) { return formatOf(path); }

std::optional<QString> WriteTextureFile(SavedFormat format, const QImage& picture, const QString& path,
                                        int jpegQuality) {
    if (!savable(picture.size())) return overTheLimit(picture.size());
    switch (format) {
    case SavedFormat::Jpeg: return writeJpeg(picture, picture.size(), path, jpegQuality);
    case SavedFormat::Png: return writeImageFile(picture, picture.size(), path, "PNG");
    case SavedFormat::Bitmap: break;
    }
    return writeImageFile(picture, picture.size(), path, "BMP");
}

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

    const SavedFormat format = formatOf(choice.path);
    if (std::optional<QString> failed = writePicture(format, full, declared, shown, choice.path)) {
        ReportError(platform, owner,
                    {QStringLiteral("saving the texture as %1").arg(QLatin1String(formatName(format))), choice.path,
                     *failed});
        return false;
    }
    source.clearPictureChanged();
    return true;
}

}  // namespace tintara::imaging
