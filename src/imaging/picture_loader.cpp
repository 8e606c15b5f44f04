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
    constexpr int kNeededMiB = int(limits::kMaxBitmapPixels * 4 / (1024 * 1024)) + 1;
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < kNeededMiB)
        QImageReader::setAllocationLimit(kNeededMiB);
}

}  // namespace

std::optional<QImage> LoadPicture(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return std::nullopt;
    const uchar* data = file.map(0, file.size());
    if (!data) return std::nullopt;
    const std::span<const std::uint8_t> bytes(data, std::size_t(file.size()));

    QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(file.size()));
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!withinLimits(size) || !structureComplete(format, bytes)) return std::nullopt;

    allowPicturesUpToTheLimit();
    QImage picture = reader.read();
    if (picture.isNull() || picture.size() != size) return std::nullopt;
    return picture;
}

}  // namespace tintara::imaging
