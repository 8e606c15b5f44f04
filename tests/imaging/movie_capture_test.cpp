// Save As on a real movie: the movie area painted by the player widget, the
// JPEG rendered by the player at the declared size.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include <gtest/gtest.h>

#include "imaging/save_texture_as.h"
#include "imaging/texture_source.h"
#include "imaging/window_capture.h"
#include "movie/player.h"
#include "movie/swf/writer.h"
#include "platform/player_widget.h"
#include "support/platform_doubles.h"

namespace tintara::imaging {
namespace {

namespace swf = movie::swf;

// A 200 x 100 stage: a red left half and a diagonal blue band, so scaling shows.
QString writeMovie(const QTemporaryDir& dir) {
    // Rectangles are left, right, top, bottom in twips, 20 to a pixel: the stage is 200 x 100
    // pixels, red covers x 0 to 100, and blue covers x 130 to 170 and y 15 to 85.
    swf::MovieWriter w({.version = 6, .stage = {0, 4000, 0, 2000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({0, 2000, 0, 2000}, {230, 30, 30, 255}));
    w.defineShape(2, swf::rectangleShape({2600, 3400, 300, 1700}, {20, 40, 220, 255}));
    for (int id : {1, 2}) {
        swf::PlaceObject place;
        // The id doubles as the depth, because two characters cannot share one depth in a movie.
        place.depth = id;
        place.characterId = std::uint16_t(id);
        w.place(place);
    }
    w.showFrame();
    auto bytes = w.finish();
    QString path = dir.filePath("movie.swf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// The main window's part: the movie area holding the player at the shown size.
class MovieArea : public TextureSource {
public:
    MovieArea(const QTemporaryDir& dir, QSize shown, QSize declared) : declared_(declared) {
        area_.resize(shown);
        // area_ is the Qt parent and deletes the player, so player_ is only a borrowed pointer.
        player_ = new platform::PlayerWidget(&area_);
        player_->setGeometry(QRect(QPoint(), shown));
        player_->setBaseFolder(dir.path());
        player_->setScale(platform::PlayerWidget::Scale::ExactFit);
        loaded = player_->loadMovie(0, writeMovie(dir));
    }

    bool loaded = false;
    bool changed = true;

    QImage displayedPicture() override { return CaptureWholeWindow(&area_); }
    // Goes straight to the player at the size asked for, while displayedPicture paints the widget
    // at its shown size.
    QImage renderedPicture(QSize size) override { return player_->player().render(size); }
    QSize declaredSize() const override { return declared_; }
    void clearPictureChanged() override { changed = false; }

private:
    QWidget area_;
    platform::PlayerWidget* player_;
    QSize declared_;
};

// Signal-to-noise ratio in decibels, with 99 for equal pictures to avoid a division by zero. The
// 35 dB asked for below is a mean squared error of about 21. b must be at least as large as a.
double psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += d * d;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// QImage equality also compares the format, so both sides are brought to one format without alpha.
QImage opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

TEST(MovieCapture, HalvedDisplaySavesAFullJpegAndAHalfBitmap) {
    QTemporaryDir dir;
    testing::FakePlatform platform;
    // Shown at half the declared size, so the size of a saved file tells which picture it came
    // from: 400 x 200 rendered or 200 x 100 displayed.
    MovieArea area(dir, {200, 100}, {400, 200});
    ASSERT_TRUE(area.loaded);

    platform.saveAnswer = dir.filePath("out.JPG");
    ASSERT_TRUE(SaveTextureAs(platform, nullptr, area));
    const QImage jpeg(dir.filePath("out.JPG"), "JPG");
    ASSERT_EQ(jpeg.size(), QSize(400, 200));
    EXPECT_GT(psnr(opaque(jpeg), opaque(area.renderedPicture({400, 200}))), 35.0);

    // Set again so that the check at the end speaks for the bitmap save alone.
    area.changed = true;
    platform.saveAnswer = dir.filePath("out.bmp");
    ASSERT_TRUE(SaveTextureAs(platform, nullptr, area));
    const QImage bitmap(dir.filePath("out.bmp"), "BMP");
    ASSERT_EQ(bitmap.size(), QSize(200, 100));
    EXPECT_EQ(opaque(bitmap), opaque(area.renderedPicture({200, 100})));
    EXPECT_EQ(QColor(bitmap.pixel(10, 50)), QColor(230, 30, 30));  // the movie, not a blank area
    EXPECT_EQ(QColor(bitmap.pixel(150, 50)), QColor(20, 40, 220));
    EXPECT_FALSE(area.changed);
    EXPECT_TRUE(platform.messages.empty());
}

TEST(MovieCapture, CaptureIsTheWidgetsOwnPicture) {
    QWidget area;
    area.resize(30, 20);
    area.setAutoFillBackground(true);
    area.setPalette(QPalette(QColor(0, 255, 0)));
    // Declared after its parent and so destroyed first, which takes it out of the parent's list;
    // the other way round the parent would delete an object on the stack.
    QWidget child(&area);
    child.setGeometry(10, 5, 5, 5);
    child.setAutoFillBackground(true);
    child.setPalette(QPalette(QColor(255, 0, 255)));
    // Neither widget has been shown, so the pixels have to come from the widgets painting
    // themselves and not from the screen.
    const QImage picture = CaptureWholeWindow(&area);
    ASSERT_EQ(picture.size(), QSize(30, 20));
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(0, 255, 0));
    // The child covers x 10 to 14 and y 5 to 9, so this is its middle.
    EXPECT_EQ(QColor(picture.pixel(12, 7)), QColor(255, 0, 255));
}

}  // namespace
}  // namespace tintara::imaging
