/*
 * Loads one picture by mapping the file into memory and letting a QImageReader work on the mapped
 * bytes. The checks run from cheap to costly: file, header size, format, structure, and only then
 * the decode. Each refusal goes through one lambda that records the reason and returns nothing.
 */
#include "imaging/picture_loader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <span>

#include "imaging/picture_file_checks.h"
#include "movie/swf/limits.h"

namespace tintara::imaging {

namespace {

namespace limits = tintara::movie::limits;

// An unreadable size is -1 x -1 in Qt, so the positive tests come first and keep the unsigned
// casts from turning it into a huge side. The product is taken in 64 bits so that it cannot wrap.
bool withinLimits(QSize size) {
    return size.width() > 0 && size.height() > 0 && std::uint32_t(size.width()) <= limits::kMaxBitmapSide &&
           std::uint32_t(size.height()) <= limits::kMaxBitmapSide &&
           std::uint64_t(size.width()) * std::uint64_t(size.height()) <= limits::kMaxBitmapPixels;
}

bool structureComplete(const QByteArray& format, std::span<const std::uint8_t> bytes) {
    if (format == "jpeg") return JpegIsComplete(bytes);
    if (format == "gif") return GifIsComplete(bytes);
    if (format == "bmp") return BitmapIsComplete(bytes);
    return false;  // any other format is not ours to load
}

// Qt refuses images over its allocation limit; a picture within ours must pass.
void allowPicturesUpToTheLimit() {
    // Four bytes a pixel, in whole MiB; the 1 makes up for the division rounding down. A limit of
    // 16,000,000 pixels would give 61 + 1 = 62.
    constexpr int kNeededMiB = int(limits::kMaxBitmapPixels * 4 / (1024 * 1024)) + 1;
    // Zero means no limit in Qt, so it is left alone. The setting is global to all image readers
    // and is only ever raised here.
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < kNeededMiB)
        QImageReader::setAllocationLimit(kNeededMiB);
}

}  // namespace

std::optional<QImage> LoadPicture(const QString& path, QString* whyNot) {
    auto refuse = [whyNot](const QString& reason) -> std::optional<QImage> {
        if (whyNot) *whyNot = reason;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile()) return refuse(QStringLiteral("not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    if (file.size() <= 0) return refuse(QStringLiteral("empty file"));
    // The mapping lasts as long as the file object, and neither the span nor the raw byte array
    // below copies it, so the file must outlive the reader.
    const uchar* data = file.map(0, file.size());
    if (!data) return refuse(file.errorString());
    const std::span<const std::uint8_t> bytes(data, std::size_t(file.size()));

    QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(file.size()));
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // With the transform on, a rotated photo could come out with its sides swapped and fail the
    // size comparison after decoding.
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!withinLimits(size)) {
        return refuse(size.isValid() ? QStringLiteral("the picture is %1 x %2 pixels, over the limit of %3 a side and %4 "
                                                      "megapixels")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(limits::kMaxBitmapSide)
                                           .arg(limits::kMaxBitmapPixels / 1000000)
                                     : QStringLiteral("no picture size could be read: ") + reader.errorString());
    }
    if (format != "jpeg" && format != "gif" && format != "bmp")
        return refuse(QStringLiteral("not a JPEG, bitmap or GIF picture"));
    if (!structureComplete(format, bytes)) return refuse(QStringLiteral("the file is cut off or damaged"));

    allowPicturesUpToTheLimit();
    // The first step that allocates the pixels, so each check on size and structure has to stay
    // above it.
    QImage picture = reader.read();
    if (picture.isNull()) return refuse(reader.errorString());
    if (picture.size() != size) return refuse(QStringLiteral("the picture decodes to another size than its header gives"));
    return picture;
}

}  // namespace tintara::imaging
