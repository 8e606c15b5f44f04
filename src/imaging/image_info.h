#pragma once

#include <QString>

#include <cstdint>

namespace tintara::imaging {

// Recognises a picture file by its first bytes, never by its name, and reports
// what its header says. Reads at most kBufferSize bytes of the file, in one piece.
class CImageInfo {
public:
    enum Type : std::int32_t { None = 0, Gif = 1, Jpeg = 2, Png = 3, Bitmap = 4 };

    static constexpr int kBufferSize = 65536;
    // A JPEG frame header must begin before this position to be found.
    static constexpr int kJpegSearchEnd = 65525;

    // Sets the four properties for the file; false (and type None) when the
    // file cannot be opened or read.
    bool ReadImageInfo(const QString& sFileName);

    std::int32_t ImageType() const { return imageType_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Bits per pixel as the header implies them; a product over 255 (a header
    // claiming more than 31 components) is kept as 255.
    std::uint8_t Depth() const { return depth_; }

private:
    void examine(const unsigned char* b);
    bool readPng(const unsigned char* b);
    void readJpeg(const unsigned char* b);

    std::int32_t imageType_ = None;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t depth_ = 0;
};

// True when the file's content is of the named type ("gif", "jpg", "png", "bmp",
// any letter case); false for anything unrecognised or unreadable.
bool IsImageType(const QString& sFileName, const QString& typeName);

}  // namespace tintara::imaging
