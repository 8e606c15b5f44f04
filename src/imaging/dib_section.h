#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace tintara::imaging {

// The program's 24-bit picture buffer, laid out as the JPEG writer reads it:
// three bytes per pixel in the order blue, green, red; rows bottom-up (the
// first row in memory is the picture's bottom row); each row padded to a
// multiple of four bytes.
class cDIBSection {
public:
    // Makes the buffer lWidth x lHeight pixels, releasing earlier content first;
    // the pixels are zero. False, leaving the buffer empty, for a size that is
    // not positive, over the bitmap limits, or cannot be allocated.
    bool Create(std::int32_t lWidth, std::int32_t lHeight);
    // Makes the buffer a 24-bit copy of the picture; empty when it cannot be made.
    void CreateFromPicture(const QImage& picThis);
    // Copies a rectangle of the picture, from (lSrcLeft, lSrcTop), to the
    // buffer's top-left corner; a width or height below 0 stands for the
    // buffer's own. What falls outside the picture or the buffer is left as is.
    void LoadPictureBlt(const QImage& picture, int lSrcLeft, int lSrcTop, int lSrcWidth, int lSrcHeight);
    // Releases the pixels; the size stays as it was.
    void ClearUp();

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // (Width x 3 + 3) rounded down to a multiple of four.
    std::int32_t BytesPerScanLine() const { return (width_ * 3 + 3) & ~3; }
    // Start of the pixel memory; null when the buffer is empty.
    const std::uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }
    std::uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }

    // The picture upright as a QImage (a copy), for tests and bitmap files.
    QImage toImage() const;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace tintara::imaging
