/*
 * Writes a two-frame movie to a temporary folder and plays it in a real widget, reading progress
 * from a script variable and the picture from a grab.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "platform/player_widget.h"

namespace tintara::platform {
namespace {

namespace swf = movie::swf;

// A red stage-filling rectangle; the root counts the frames it has played.
QString writeMovie(const QTemporaryDir& dir) {
    swf::MovieWriter w({.version = 6, .stage = {0, 2000, 0, 1000}, .frameRate = 50});
    w.defineShape(1, swf::rectangleShape({0, 2000, 0, 1000}, {255, 0, 0, 255}));
    swf::PlaceObject place;
    place.depth = 1;
    place.characterId = 1;
    w.place(place);
    // The name is pushed twice because GetVariable uses up one copy, leaving the other beneath the
    // value for SetVariable.
    w.doAction(swf::Assembler().Push("ticks", "ticks").GetVariable().Increment().SetVariable());
    w.showFrame();
    w.doAction(swf::Assembler().Push("ticks", "ticks").GetVariable().Increment().SetVariable());
    w.showFrame();
    auto bytes = w.finish();
    QString path = dir.filePath("movie.swf");
    // The file closes when the function returns, so the bytes are written out before a player
    // loads the path.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

TEST(PlayerWidget, TicksWhileVisibleAndPaintsAtItsSize) {
    QTemporaryDir dir;
    QString movie = writeMovie(dir);
    PlayerWidget widget;
    EXPECT_FALSE(widget.loadMovie(0, movie)) << "no player before its folder is known";
    widget.setBaseFolder(dir.path());
    widget.setScale(PlayerWidget::Scale::ExactFit);
    widget.setBackground("000000");
    ASSERT_TRUE(widget.loadMovie(0, movie));
    // Loading already plays the first frame, so the count is 1 before any time passes.
    EXPECT_EQ(widget.getVariable("ticks"), "1");
    EXPECT_FALSE(widget.getVariable("nothing"));

    QTest::qWait(200);
    EXPECT_EQ(widget.getVariable("ticks"), "1") << "a hidden player stands still";

    widget.resize(300, 60);
    widget.show();
    QTest::qWait(300);
    // Two frames alone would stop at 2, so passing 3 also shows that the movie loops. At 50 frames
    // a second, 300 ms allows about 15, which leaves room for a slow machine.
    EXPECT_GT(widget.getVariable("ticks").value_or("0").toInt(), 3);
    QImage picture = widget.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(300, 60));
    // The 2:1 stage kept in proportion would cover 120 by 60 of the widget, leaving this corner in
    // the black background.
    EXPECT_EQ(QColor(picture.pixel(299, 59)), QColor(255, 0, 0)) << "exact fit stretches the movie";

    // A failed load also drops the movie that was playing, so its variables are gone.
    EXPECT_FALSE(widget.loadMovie(0, QString()));
    EXPECT_FALSE(widget.getVariable("ticks"));
}

}  // namespace
}  // namespace tintara::platform
