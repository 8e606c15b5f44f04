/*
 * Brings pictures from three sources to an image part, all through SendPicture: it copies the
 * pixels into a cDIBSection, asks the host for a fresh name, writes the JPEG and only then sets
 * the movie variable. SendPicture returns its failure instead of showing it, and the ImageImport
 * methods pass that on to ReportError.
 */
#include "imaging/image_import.h"

#include "imaging/dib_section.h"
#include "imaging/image_info.h"
#include "imaging/import_host.h"
#include "imaging/jpeg_error.h"
#include "imaging/jpeg_writer.h"
#include "imaging/picture_loader.h"
#include "imaging/report_error.h"
#include "platform/common_dialog.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::imaging {

namespace {

// Labels and patterns alternate, split by bars. The pattern is no guarantee: CheckChosenFile still
// looks at the content of what was picked.
const QString kImageFilter = QStringLiteral(
    "JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.jpg;*.jpeg;*.jpe;*.jfif|Bitmap Files (*.bmp)|*.bmp|"
    "GIF Files (*.GIF)|*.gif");

}  // namespace

void ImageImport::ChangeItemImage(const QString& target) {
    const platform::DialogChoice choice =
        platform::CD_ShowOpen_Save(platform_, owner_, {}, QStringLiteral("jpg"), {}, kImageFilter, true);
    if (!choice.confirmed) return;
    ImportChosenFile(choice.path, target);
}

bool ImageImport::CheckChosenFile(const QString& path) {
    if (IsImportableImage(path)) return true;
    platform_.message(owner_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                      QStringLiteral("This is not supported format!"));
    return false;
}

void ImageImport::ImportChosenFile(const QString& path, const QString& target) {
    if (!CheckChosenFile(path)) return;
    SendImageFile(path, target);
    host_.setPictureChanged();  // also after a failure the part counts as changed
}

void ImageImport::SendImageFile(const QString& path, const QString& target) {
    QString whyNot;
    const std::optional<QImage> picture = LoadPicture(path, &whyNot);
    if (!picture) {
        ReportError(platform_, owner_, {QStringLiteral("loading the picture"), path, whyNot});
        return;
    }
    if (std::optional<platform::Failure> failure = SendPicture(*picture, target, host_))
        ReportError(platform_, owner_, *failure);
}

void ImageImport::SendGradientImage(const QString& target, const QImage& gradientPicture) {
    // Unlike in ImportChosenFile, a failure here returns before the changed flag is set.
    if (std::optional<platform::Failure> failure = SendPicture(gradientPicture, target, host_)) {
        ReportError(platform_, owner_, *failure);
        return;
    }
    host_.setPictureChanged();
}

void ImageImport::SendPlainColour(const QString& target) {
    // The chooser starts at black; cancelling leaves both the variable and the changed flag alone.
    const std::optional<QColor> colour = host_.chooseColour(QColor(0, 0, 0));
    if (!colour) return;
    if (std::optional<platform::Failure> failure = SendPicture(PlainColourPicture(*colour), target, host_)) {
        ReportError(platform_, owner_, *failure);
        return;
    }
    host_.setPictureChanged();
}

// Each test reads the file's header anew, so a JPEG is examined three times; a PNG fails all
// three.
bool IsImportableImage(const QString& path) {
    return IsImageType(path, QStringLiteral("gif")) || IsImageType(path, QStringLiteral("bmp")) ||
           IsImageType(path, QStringLiteral("jpg"));
}

QImage PlainColourPicture(const QColor& colour) {
    // RGB32 lets LoadPictureBlt read the pixels directly, without a converted copy.
    QImage swatch(ImageImport::kPlainColourSide, ImageImport::kPlainColourSide, QImage::Format_RGB32);
    swatch.fill(colour);
    return swatch;
}

std::optional<platform::Failure> SendPicture(const QImage& picture, const QString& target, ImportHost& host) {
    const QString operation = QStringLiteral("writing the working picture");
    cDIBSection buffer;
    buffer.CreateFromPicture(picture);
    // CreateFromPicture returns nothing, so a null pointer is how a null, oversized or
    // unallocatable picture shows.
    if (!buffer.DIBSectionBitsPtr())
        return platform::Failure{operation, {}, QStringLiteral("no buffer for a %1 x %2 picture").arg(picture.width()).arg(picture.height())};
    const QString name = host.newWorkingImagePath();
    if (name.isEmpty()) return platform::Failure{operation, {}, QStringLiteral("no working folder")};
    // Only JpegError becomes a returned Failure; other exceptions pass through to the caller.
    try {
        SaveJpegFile(buffer, name, kJpegQuality);
    } catch (const JpegError& e) {
        return platform::Failure{operation, name, e.reason()};
    }
    // Reached only once SaveJpegFile has returned, so after a failure the variable keeps its
    // earlier value.
    host.setMovieVariable(target, name);
    return std::nullopt;
}

}  // namespace tintara::imaging
