/*
 * Tests the writing of a cDIBSection as a JPEG by looking at what ends up on disk. bands makes a
 * picture, CreateFromPicture loads it into the buffer, SaveJpegFile writes it, and the decoded
 * pixels or the file's attributes judge the outcome. SaveJpegFile reports a failure by throwing
 * JpegError, while encodeJpeg, which writes to a device, returns a status naming the stage that
 * failed.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

#include "imaging/dib_section.h"
#include "imaging/image_fixtures.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/jpeg_error.h"
#include "imaging/jpeg_writer.h"

namespace tintara::imaging {
namespace {

using namespace tintara::testing;

// Smooth, so that JPEG keeps it well: red grows downwards, green rightwards.
QImage bands(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // With h = 16 red runs from 20 in the top row to 20 + 3300 / 16 = 226 in the last. Green is 40
    // + (3x mod 160): 199 at x = 53, then 42 at x = 54.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(20 + 220 * y / h, 40 + 3 * x % 160, 128));
    return image;
}

// Signal-to-noise ratio in decibels over the three colour channels; higher is closer, and 30 dB is
// a mean squared error of about 65. The loops follow the size of a, so b must be at least as
// large. Equal pictures get 99, since the formula would divide by zero.
double psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += d * d;
        }
    double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

TEST(JpegWriter, WritesTheBufferUprightAtItsSize) {
    QTemporaryDir dir;
    // Widths with 1, 2, 3 and 0 bytes of row padding.
    for (auto [w, h] : {std::pair{1, 16}, {2, 16}, {3, 16}, {4, 16}, {97, 40}}) {
        SCOPED_TRACE(w);
        const QImage picture = bands(w, h);
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        const QString path = dir.filePath(QStringLiteral("out%1.jpg").arg(w));
        EXPECT_TRUE(SaveJpegFile(dib, path, 90));
        QImage back(path, "JPG");
        // Stops here on a wrong size, as the pixel reads below would fall outside one of the two
        // pictures.
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_GT(psnr(back, picture), 30.0);
        EXPECT_LT(qRed(back.pixel(0, 0)), 60);  // upright: the top is dark, the bottom red
        EXPECT_GT(qRed(back.pixel(0, h - 1)), 200);
    }
}

TEST(JpegWriter, QualityChangesTheEncoding) {
    QTemporaryDir dir;
    cDIBSection dib;
    dib.CreateFromPicture(bands(64, 64));
    SaveJpegFile(dib, dir.filePath("low.jpg"), 10);
    SaveJpegFile(dib, dir.filePath("default.jpg"));
    EXPECT_LT(QFileInfo(dir.filePath("low.jpg")).size(), QFileInfo(dir.filePath("default.jpg")).size());
}

TEST(JpegWriter, ReplacedFileKeepsTimesAndPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("texture.jpg");
    ASSERT_TRUE(writeFile(path, "old"));
    const QDateTime modified(QDate(2004, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const QDateTime read(QDate(2005, 1, 2), QTime(3, 4, 5), Qt::UTC);
    {
        // setFileTime needs an open file, and the block closes it before the save replaces the
        // file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        ASSERT_TRUE(file.setFileTime(read, QFileDevice::FileAccessTime));
    }
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));

    cDIBSection dib;
    dib.CreateFromPicture(bands(8, 8));
    ASSERT_TRUE(SaveJpegFile(dib, path));

    QFileInfo info(path);
    EXPECT_EQ(info.lastModified().toUTC(), modified);
    EXPECT_EQ(info.lastRead().toUTC(), read);
    // Qt also reports what the current user may do in the User flags, which were not part of the
    // value set, so they are masked out.
    EXPECT_EQ(info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
    EXPECT_EQ(QImage(path).size(), QSize(8, 8));  // last: reading moves the access time
}

TEST(JpegWriter, NewFileGetsTheCurrentTime) {
    QTemporaryDir dir;
    cDIBSection dib;
    dib.CreateFromPicture(bands(8, 8));
    const QString path = dir.filePath("new.jpg");
    // Two seconds of slack, because a file system may store times more coarsely than the clock
    // reads.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
    ASSERT_TRUE(SaveJpegFile(dib, path));
    EXPECT_GE(QFileInfo(path).lastModified().toUTC(), before);
}

TEST(JpegWriter, FailedWriteLeavesTheEarlierFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("texture.jpg");
    ASSERT_TRUE(writeFile(path, "earlier picture"));
    // Never filled from a picture, so it has no pixels to encode and the save must throw.
    cDIBSection empty;
    try {
        SaveJpegFile(empty, path);
        ADD_FAILURE() << "an empty buffer was written";
    } catch (const JpegError& e) {
        EXPECT_EQ(e.number(), 26001);
        EXPECT_TRUE(e.description().startsWith("Failed to save to JPG ")) << e.description().toStdString();
        EXPECT_TRUE(e.source().endsWith(".mIntelJPEGLibrary"));
    }
    EXPECT_EQ(readFile(path), QByteArray("earlier picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"texture.jpg"});  // no temporary left

    cDIBSection dib;
    dib.CreateFromPicture(bands(8, 8));
    // Missing parent folders are not created; the save throws instead.
    EXPECT_THROW(SaveJpegFile(dib, dir.filePath("missing/folder/x.jpg")), JpegError);
}

// A device that takes a few bytes and then fails, as a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        // A block is taken whole or refused with -1, QIODevice's sign of an error. With 1000 bytes
        // of room, a block of 600 leaves 400 and the next 600 fails.
        if (len > room_) return -1;
        room_ -= len;
        return len;
    }

private:
    qint64 room_;
};

TEST(JpegEncoder, DeviceFailureIsAWriteFailure) {
    cDIBSection dib;
    // Large enough that its JPEG data passes the 1000 bytes the device takes, so the failure comes
    // from the device and not from the picture.
    dib.CreateFromPicture(bands(512, 512));
    FillingDevice device(1000);
    const JpegStatus status = encodeJpeg(dib, device, 90);
    EXPECT_EQ(status.stage, JpegStatus::Write);
    EXPECT_NE(status.code, 0);
}

}  // namespace
}  // namespace tintara::imaging
