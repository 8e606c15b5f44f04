/*
 * Checks a bitmap held in memory as rows of three-byte pixels: how long a row is, in what order
 * rows and channels lie, and how pictures get in and out. A test sizes the bitmap with Create() or
 * fills it from a QImage, then reads the raw bytes through the bits pointer or turns them back
 * with toImage(). That pointer is null while no pixels are held.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "imaging/dib_section.h"

namespace tintara::imaging {
namespace {

TEST(DibSection, RowsArePaddedToFourBytes) {
    struct Case { int width, height, bytesPerScanLine, imageSize; };
    // Three bytes a pixel, rounded up to a multiple of four: 2 pixels take 6 bytes, padded to 8,
    // and 3 such rows make 24.
    for (Case c : {Case{1, 1, 4, 4}, Case{2, 3, 8, 24}, Case{4, 2, 12, 24}, Case{256, 256, 768, 196608}}) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, c.height));
        EXPECT_EQ(dib.BytesPerScanLine(), c.bytesPerScanLine) << c.width;
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), c.height);
        ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
    }
}

TEST(DibSection, RowsLieBottomUpInBlueGreenRed) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0xFF000000);
    picture.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));  // top left
    picture.setPixel(2, 1, qRgb(0x44, 0x55, 0x66));  // bottom right
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    const std::uint8_t* bits = dib.DIBSectionBitsPtr();
    ASSERT_NE(bits, nullptr);
    // The top row is stored last. Its 3 pixels take 9 bytes, padded to 12, so it starts at byte
    // 12; the bottom right pixel lies in the first stored row at byte 2 x 3 = 6.
    const std::uint8_t* lastRow = bits + dib.BytesPerScanLine() * (dib.Height() - 1);
    EXPECT_EQ(lastRow[0], 0x33);
    EXPECT_EQ(lastRow[1], 0x22);
    EXPECT_EQ(lastRow[2], 0x11);
    EXPECT_EQ(bits[6], 0x66);
    EXPECT_EQ(bits[7], 0x55);
    EXPECT_EQ(bits[8], 0x44);
    EXPECT_EQ(dib.toImage().pixel(0, 0), picture.pixel(0, 0));
}

TEST(DibSection, PalettePictureGivesItsTrueColours) {
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 10, 20), qRgb(5, 250, 60)});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    cDIBSection dib;
    dib.CreateFromPicture(indexed);
    EXPECT_EQ(dib.toImage().pixel(0, 0), qRgb(5, 250, 60));
    EXPECT_EQ(dib.toImage().pixel(1, 0), qRgb(200, 10, 20));
}

TEST(DibSection, BltCopiesARectangleToTheTopLeft) {
    QImage picture(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.setPixel(x, y, qRgb(x * 60, y * 60, 7));
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    dib.LoadPictureBlt(picture, 2, 1, -1, -1);  // only a 2 x 3 part lies inside the picture
    const QImage copy = dib.toImage();
    // Copy pixel (0, 0) comes from (2, 1) in the picture, hence 2 x 60 and 1 x 60; (1, 2) comes
    // from (3, 3).
    EXPECT_EQ(copy.pixel(0, 0), qRgb(120, 60, 7));
    EXPECT_EQ(copy.pixel(1, 2), qRgb(180, 180, 7));
    EXPECT_EQ(copy.pixel(2, 0), qRgb(0, 0, 0));  // outside the picture: untouched
}

TEST(DibSection, SizesItCannotHoldLeaveItEmpty) {
    // 20000 x 1 needs only 60000 bytes, fewer than the 256 x 256 bitmap accepted above, so it is
    // the side that is refused and not the amount of memory.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {20000, 1}, {9000, 9000}}) {
        cDIBSection dib;
        EXPECT_FALSE(dib.Create(w, h)) << w << "x" << h;
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    }
    cDIBSection dib;
    dib.CreateFromPicture(QImage());
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    ASSERT_TRUE(dib.Create(2, 2));
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    // The width outlives the pixels, so a non-zero width does not mean that there are bits to
    // read.
    EXPECT_EQ(dib.Width(), 2);
}

}  // namespace
}  // namespace tintara::imaging
