/*
 * Encodes a pixel buffer to JPEG through a QSaveFile, which makes the output visible at the target
 * path only on commit. The target's stamp is taken first, and each failure along the way leaves by
 * throwing a JpegError that carries a code and a reason. Only after a successful commit is the
 * stamp put back on the new file.
 */
#include "imaging/jpeg_writer.h"

#include <QCoreApplication>
#include <QSaveFile>

#include "imaging/file_stamp.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/jpeg_error.h"

namespace tintara::imaging {

namespace {

[[noreturn]] void fail(const QString& description, int code, const QString& reason) {
    throw JpegError(QCoreApplication::applicationName() + QStringLiteral(".mIntelJPEGLibrary"),
                    description + QString::number(code), reason);
}

[[noreturn]] void failedToSave(int code, const QString& reason) {
    fail(QStringLiteral("Failed to save to JPG "), code, reason);
}

// The file's own error where it has one (it tells the system's reason), else the encoder's.
QString reasonOf(const QSaveFile& file, const JpegStatus& status) {
    if (file.error() != QFileDevice::NoError) return file.errorString();
    return QString::fromStdString(status.message);
}

}  // namespace

bool SaveJpegFile(const cDIBSection& buffer, const QString& path, int quality) {
    // Must be read before commit, which replaces the file the stamp describes.
    const auto earlier = FileStamp::of(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failedToSave(JpegStatus::kDeviceFailed, file.errorString());
    const JpegStatus status = encodeJpeg(buffer, file, quality);
    if (!status.ok()) {
        // Taken before cancelWriting, which changes the file's own error state.
        const QString reason = reasonOf(file, status);
        file.cancelWriting();
        // Only the initialise stage has its own wording; a failure at any other stage reads as a
        // failed save.
        if (status.stage == JpegStatus::Initialise)
            fail(QStringLiteral("Failed to initialise the IJL library: "), status.code, reason);
        failedToSave(status.code, reason);
    }
    if (!file.commit()) failedToSave(JpegStatus::kDeviceFailed, file.errorString());
    if (earlier) earlier->applyTo(path);
    return true;
}

}  // namespace tintara::imaging
