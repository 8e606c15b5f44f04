/*
 * Checks that an image's kind, size and depth are read from the bytes of its file and not from its
 * name. headerCases builds a table of encoded pictures and handmade headers; the first test writes
 * each to a temporary folder and compares what CImageInfo reports and which names IsImageType
 * accepts. The second test passes paths that lead to no regular file, where the read itself has to
 * fail.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "imaging/image_info.h"
#include "imaging/image_fixtures.h"

namespace tintara::imaging {
namespace {

using namespace tintara::testing;

struct HeaderCase {
    const char* what;
    QByteArray bytes;
    const char* fileName;
    // Type 1 is GIF, 2 JPEG, 3 PNG and 4 bitmap; 0 means not recognised, and such rows expect zero
    // for size and depth too.
    int type, width, height, depth;
    const char* isType;  // the one of "gif", "bmp", "jpg" that IsImageType accepts, or ""
};

QImage checker(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, ((x + y) & 1) ? 0xFF2040A0 : 0xFFE0C010);
    return image;
}

std::vector<HeaderCase> headerCases() {
    // C4, C8 and CC lie among the JPEG frame markers C0 to CF but start no frame, so a reader that
    // took the whole range would read a size out of these zero bytes.
    const QByteArray dht = jpegSegment(0xC4, QByteArray(20, 0));
    const QByteArray jpgExt = jpegSegment(0xC8, QByteArray(4, 0));
    const QByteArray dac = jpegSegment(0xCC, QByteArray(2, 0));
    const QByteArray realJpeg = encoded(checker(37, 21), "JPG");
    // PNG depth is bits times channels, so 16 x 4 gives 64, but a 4-bit palette counts as 8. Sizes
    // keep 16 bits: 70000 - 65536 = 4464. The 65520 leading bytes leave 16 of the first 65536, too
    // few for a start of image and a whole frame header.
    return {
        {"a real JPEG named .bmp", realJpeg, "photo.bmp", 2, 37, 21, 24, "jpg"},
        {"a real PNG", encoded(checker(5, 6), "PNG"), "photo.png", 3, 5, 6, 24, ""},
        {"a 16-bit RGBA PNG", pngHeader(300, 200, 16, 6), "deep.png", 3, 300, 200, 64, ""},
        {"a grey PNG with alpha", pngHeader(1, 2, 8, 4), "ga.png", 3, 1, 2, 16, ""},
        {"a palette PNG", pngHeader(7, 9, 4, 3), "p.png", 3, 7, 9, 8, ""},
        {"a PNG of an unknown colour type", pngHeader(7, 9, 8, 5), "odd.png", 0, 0, 0, 0, ""},
        {"a PNG wider than 65535 keeps the low half", pngHeader(70000, 3, 8, 2), "w.png", 3, 4464, 3, 24, ""},
        {"JPEG after leading bytes", QByteArray(1000, 'x') + jpegHeader(0xC0, 640, 480), "lead.dat", 2, 640, 480, 24,
         "jpg"},
        {"progressive frame", jpegHeader(0xC2, 10, 20), "p.jpg", 2, 10, 20, 24, "jpg"},
        {"arithmetic frame C9", jpegHeader(0xC9, 11, 21), "a.jpg", 2, 11, 21, 24, "jpg"},
        {"arithmetic frame CB", jpegHeader(0xCB, 12, 22, 1), "a.jpg", 2, 12, 22, 8, "jpg"},
        {"DHT, JPG and DAC are skipped as segments", jpegHeader(0xC1, 13, 23, 3, dht + jpgExt + dac), "s.jpg", 2, 13,
         23, 24, "jpg"},
        {"fill bytes before a marker", jpegHeader(0xC0, 14, 24, 3, QByteArray(5, char(0xFF))), "f.jpg", 2, 14, 24,
         24, "jpg"},
        {"frame header past the search end", QByteArray(65520, 'x') + jpegHeader(0xC0, 640, 480), "far.jpg", 0, 0,
         0, 0, ""},
        {"start of image past the 64 KiB read", QByteArray(70000, 'x') + jpegHeader(0xC0, 640, 480), "far.jpg", 0,
         0, 0, 0, ""},
        {"start of image without a frame", QByteArray("\xFF\xD8\xFF\xD9", 4), "e.jpg", 0, 0, 0, 0, ""},
        {"a 70000-pixel-wide bitmap", bitmapHeader(70000, 2, 24), "wide.bmp", 4, 4464, 2, 24, "bmp"},
        {"a GIF named .jpg", gifHeader(320, 240, 0xF7), "x.jpg", 1, 320, 240, 8, "gif"},
        {"empty file", QByteArray(), "e.gif", 0, 0, 0, 0, ""},
        {"shorter than the PNG signature", QByteArray("\x89P", 2), "s.png", 0, 0, 0, 0, ""},
        {"shorter than the GIF signature", QByteArray("GI"), "s.gif", 0, 0, 0, 0, ""},
        {"shorter than the bitmap signature", QByteArray("B"), "s.bmp", 0, 0, 0, 0, ""},
        {"shorter than the JPEG signature", QByteArray("\xFF\xD8", 2), "s.jpg", 0, 0, 0, 0, ""},
    };
}

TEST(ImageInfo, RecognisesFilesByContent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.what);
        // The names a.jpg, far.jpg and s.jpg each serve two cases, so writeFile has to replace
        // what an earlier case left.
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(writeFile(path, c.bytes));
        CImageInfo info;
        // True means the file could be read; content of no known kind, even an empty file, shows
        // only as type 0.
        ASSERT_TRUE(info.ReadImageInfo(path));
        EXPECT_EQ(info.ImageType(), c.type);
        EXPECT_EQ(info.Width(), c.width);
        EXPECT_EQ(info.Height(), c.height);
        EXPECT_EQ(int(info.Depth()), c.depth);
        // An empty isType equals none of the three names, so unknown and PNG rows expect false
        // from each.
        for (const char* name : {"gif", "bmp", "jpg"})
            EXPECT_EQ(IsImageType(path, QString::fromLatin1(name)), qstrcmp(name, c.isType) == 0) << name;
        EXPECT_EQ(IsImageType(path, QStringLiteral("PNG")), c.type == 3);
    }
}

TEST(ImageInfo, UnreadableOrSpecialFileIsNoImage) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.jpg");
    // Opening a pipe for reading normally blocks until a writer opens it, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/nonexistent/folder/picture.jpg"), dir.path(), pipe}) {
        SCOPED_TRACE(path.toStdString());
        CImageInfo info;
        EXPECT_FALSE(info.ReadImageInfo(path));  // returns at once, also for the pipe
        EXPECT_EQ(info.ImageType(), 0);
        EXPECT_FALSE(IsImageType(path, QStringLiteral("jpg")));
    }
}

}  // namespace
}  // namespace tintara::imaging
