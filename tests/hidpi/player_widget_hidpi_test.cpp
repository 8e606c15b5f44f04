// At a device pixel ratio of 2 (this executable runs with QT_SCALE_FACTOR=2):
// the movie is drawn at the screen's pixels, while a picture of the movie area
// (what Save As takes) keeps the area's size and pixels.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "imaging/window_capture.h"
#include "movie/player.h"
#include "movie/swf/writer.h"
#include "platform/player_widget.h"

namespace tintara::platform {
namespace {

namespace swf = movie::swf;

// A 100 x 50 stage with a red block whose edges fall on half pixels at its own
// size, so a picture drawn at that size and enlarged shows blended edges where
// one drawn at twice the size is sharp.
QString writeMovie(const QTemporaryDir& dir) {
    swf::MovieWriter w({.version = 6, .stage = {0, 2000, 0, 1000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({510, 1490, 250, 750}, {255, 0, 0, 255}));
    swf::PlaceObject place;
    place.depth = 1;
    place.characterId = 1;
    w.place(place);
    w.showFrame();
    auto bytes = w.finish();
    QString path = dir.filePath("movie.swf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

TEST(HighDensityScreen, TheMovieIsDrawnAtDevicePixelsAndItsPictureAtItsSize) {
    QTemporaryDir dir;
    QWidget area;  // the movie area that holds the player
    auto* widget = new PlayerWidget(&area);
    widget->setBaseFolder(dir.path());
    widget->setScale(PlayerWidget::Scale::ExactFit);
    widget->setBackground("000000");
    ASSERT_TRUE(widget->loadMovie(0, writeMovie(dir)));
    area.resize(100, 50);
    widget->setGeometry(0, 0, 100, 50);
    area.show();
    ASSERT_EQ(widget->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";

    const QImage sharp = widget->player().render({200, 100}).convertToFormat(QImage::Format_RGB32);
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(200, 100));
    EXPECT_EQ(shown, sharp);
    EXPECT_EQ(QColor(shown.pixel(51, 50)), QColor(255, 0, 0)) << "the block's first device column is whole";

    const QImage picture = imaging::CaptureWholeWindow(&area).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.size(), QSize(100, 50));
    EXPECT_EQ(picture, widget->player().render({100, 50}).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace tintara::platform
