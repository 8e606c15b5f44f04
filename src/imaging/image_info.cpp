#include "imaging/image_info.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace tintara::imaging {

namespace {

std::int32_t BytesToWord(unsigned char high, unsigned char low) { return high * 256 + low; }

std::uint8_t clampDepth(int bits) { return std::uint8_t(std::min(bits, 255)); }

// The frame markers: every 0xC0 to 0xCF except DHT (0xC4), JPG (0xC8) and DAC (0xCC),
// which are ordinary segments.
bool isStartOfFrame(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

bool CImageInfo::ReadImageInfo(const QString& sFileName) {
    imageType_ = None;
    width_ = height_ = 0;
    depth_ = 0;
    // A shorter file leaves the rest zero, so every look below stays inside.
    std::vector<unsigned char> buffer(kBufferSize, 0);
    {
        // Only regular files: a pipe or device could block or never end.
        if (!QFileInfo(sFileName).isFile()) return false;
        QFile file(sFileName);
        if (!file.open(QIODevice::ReadOnly)) return false;
        if (file.read(reinterpret_cast<char*>(buffer.data()), kBufferSize) < 0) return false;
    }
    examine(buffer.data());
    return true;
}

void CImageInfo::examine(const unsigned char* b) {
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N') {
        if (readPng(b)) {
            width_ = BytesToWord(b[18], b[19]);
            height_ = BytesToWord(b[22], b[23]);
        }
    } else if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') {
        imageType_ = Gif;
        width_ = BytesToWord(b[7], b[6]);
        height_ = BytesToWord(b[9], b[8]);
        depth_ = std::uint8_t((b[10] & 7) + 1);
    } else if (b[0] == 'B' && b[1] == 'M') {
        imageType_ = Bitmap;
        width_ = BytesToWord(b[19], b[18]);
        height_ = BytesToWord(b[23], b[22]);
        depth_ = b[28];
    }
    if (imageType_ == None) readJpeg(b);
}

bool CImageInfo::readPng(const unsigned char* b) {
    const int bits = b[24];
    switch (b[25]) {
    case 0: depth_ = clampDepth(bits); break;
    case 2: depth_ = clampDepth(bits * 3); break;
    case 3: depth_ = 8; break;
    case 4: depth_ = clampDepth(bits * 2); break;
    case 6: depth_ = clampDepth(bits * 4); break;
    default: depth_ = 0; return false;
    }
    imageType_ = Png;
    return true;
}

void CImageInfo::readJpeg(const unsigned char* b) {
    int p = 0;
    while (!(b[p] == 0xFF && b[p + 1] == 0xD8 && b[p + 2] == 0xFF)) {
        if (++p >= kJpegSearchEnd) return;
    }
    int i = p + 2;
    if (i >= kJpegSearchEnd) return;
    for (;;) {
        if (b[i + 1] == 0xFF || b[i] != 0xFF) {
            ++i;  // fill bytes and stray data between segments
        } else if (isStartOfFrame(b[i + 1])) {
            break;
        } else {
            // One byte short of the next marker; the step above moves onto it.
            i += 1 + BytesToWord(b[i + 2], b[i + 3]);
        }
        if (i >= kJpegSearchEnd) return;
    }
    imageType_ = Jpeg;
    height_ = BytesToWord(b[i + 5], b[i + 6]);
    width_ = BytesToWord(b[i + 7], b[i + 8]);
    depth_ = clampDepth(b[i + 9] * 8);
}

bool IsImageType(const QString& sFileName, const QString& typeName) {
    static const char* const kImageTypeName[] = {"", "GIF", "JPG", "PNG", "BMP"};
    CImageInfo info;
    if (!info.ReadImageInfo(sFileName) || info.ImageType() == CImageInfo::None) return false;
    return typeName.toLower() == QString::fromLatin1(kImageTypeName[info.ImageType()]).toLower();
}

}  // namespace tintara::imaging
