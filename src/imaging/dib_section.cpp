/*
 * Fills and reads the bottom-up, blue-green-red pixel buffer that the JPEG encoder takes its rows
 * from. CreateFromPicture sizes the buffer through Create and then copies with LoadPictureBlt;
 * toImage goes the other way. An empty bits_ is the one sign of a missing picture, because width_
 * and height_ keep their values after a failed Create or a ClearUp.
 */
#include "imaging/dib_section.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "movie/swf/limits.h"

namespace tintara::imaging {

namespace limits = tintara::movie::limits;

bool cDIBSection::Create(std::int32_t lWidth, std::int32_t lHeight) {
    ClearUp();
    width_ = lWidth;
    height_ = lHeight;
    if (lWidth <= 0 || lHeight <= 0) return false;
    // The product is taken in 64 bits so that two large sides cannot wrap round to a small count.
    if (std::uint32_t(lWidth) > limits::kMaxBitmapSide || std::uint32_t(lHeight) > limits::kMaxBitmapSide ||
        std::uint64_t(lWidth) * std::uint64_t(lHeight) > limits::kMaxBitmapPixels)
        return false;
    try {
        // Padding is included: a width of 5 gives 15 bytes of pixels in a row of 16.
        bits_.assign(std::size_t(BytesPerScanLine()) * std::size_t(lHeight), 0);
    } catch (const std::bad_alloc&) {
        ClearUp();
        return false;
    }
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picThis) {
    if (!Create(picThis.width(), picThis.height())) return;
    LoadPictureBlt(picThis, 0, 0, -1, -1);
}

void cDIBSection::LoadPictureBlt(const QImage& picture, int lSrcLeft, int lSrcTop, int lSrcWidth,
                                 int lSrcHeight) {
    if (bits_.empty()) return;
    if (lSrcWidth < 0) lSrcWidth = width_;
    if (lSrcHeight < 0) lSrcHeight = height_;
    // In picture coordinates, so the intersection cuts off a negative start, which comes back as
    // an offset: with lSrcLeft -10 the source begins at 0, dx is 10 and the buffer's first ten
    // columns keep their pixels.
    QRect wanted = QRect(lSrcLeft, lSrcTop, std::min(lSrcWidth, width_), std::min(lSrcHeight, height_));
    QRect source = wanted.intersected(picture.rect());
    if (source.isEmpty()) return;
    const int dx = source.left() - wanted.left();
    const int dy = source.top() - wanted.top();
    const int bpl = BytesPerScanLine();
    if (picture.format() == QImage::Format_RGB32) {
        // What the picture loader gives for JPEG files: taken pixel by pixel, without copies.
        for (int y = 0; y < source.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(source.top() + y)) + source.left();
            std::uint8_t* to = bits_.data() + std::size_t(height_ - 1 - (dy + y)) * std::size_t(bpl) + std::size_t(dx) * 3;
            for (int x = 0; x < source.width(); ++x, to += 3) {
                to[0] = std::uint8_t(qBlue(from[x]));
                to[1] = std::uint8_t(qGreen(from[x]));
                to[2] = std::uint8_t(qRed(from[x]));
            }
        }
        return;
    }
    // Qt converts bands of rows into blue-green-red order; the bands keep the
    // extra memory small for large pictures. Rows are then turned upside down.
    constexpr int kBand = 256;
    for (int top = 0; top < source.height(); top += kBand) {
        const QRect band(source.left(), source.top() + top, source.width(), std::min(kBand, source.height() - top));
        const QImage bgr = picture.copy(band).convertToFormat(QImage::Format_BGR888);
        // Bands copied before a failed conversion stay in the buffer.
        if (bgr.isNull()) return;
        for (int y = 0; y < bgr.height(); ++y) {
            std::uint8_t* row = bits_.data() + std::size_t(height_ - 1 - (dy + top + y)) * std::size_t(bpl);
            std::memcpy(row + std::size_t(dx) * 3, bgr.constScanLine(y), std::size_t(bgr.width()) * 3);
        }
    }
}

void cDIBSection::ClearUp() {
    // Swapping with a fresh vector gives the memory back, which clear() would not do.
    std::vector<std::uint8_t>().swap(bits_);
}

QImage cDIBSection::toImage() const {
    if (bits_.empty()) return {};
    QImage image(width_, height_, QImage::Format_BGR888);
    const int bpl = BytesPerScanLine();
    // Image row 0 comes from the last row in memory, height_ - 1.
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.scanLine(y), bits_.data() + std::size_t(height_ - 1 - y) * std::size_t(bpl),
                    std::size_t(width_) * 3);
    return image;
}

}  // namespace tintara::imaging
