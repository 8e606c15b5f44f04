#include "imaging/jpeg_writer.h"

#include <QCoreApplication>
#include <QSaveFile>

#include "imaging/file_stamp.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/jpeg_error.h"

namespace tintara::imaging {

namespace {

[[noreturn]] void fail(const QString& description, int code) {
    throw JpegError(QCoreApplication::applicationName() + QStringLiteral(".mIntelJPEGLibrary"),
                    description + QString::number(code));
}

[[noreturn]] void failedToSave(int code) { fail(QStringLiteral("Failed to save to JPG "), code); }

}  // namespace

bool SaveJpegFile(const cDIBSection& buffer, const QString& path, int quality) {
    const auto earlier = FileStamp::of(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failedToSave(JpegStatus::kDeviceFailed);
    const JpegStatus status = encodeJpeg(buffer, file, quality);
    if (!status.ok()) {
        file.cancelWriting();
        if (status.stage == JpegStatus::Initialise)
            fail(QStringLiteral("Failed to initialise the IJL library: "), status.code);
        failedToSave(status.code);
    }
    if (!file.commit()) failedToSave(JpegStatus::kDeviceFailed);
    if (earlier) earlier->applyTo(path);
    return true;
}

}  // namespace tintara::imaging
