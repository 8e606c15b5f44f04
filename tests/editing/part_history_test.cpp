// Undo and redo of part changes: every kind of step undone and redone in
// order, the changed-picture flag against the last save, and the working
// pictures that the history keeps and lets go.
#include "editing_fixture.h"

#include <QContextMenuEvent>
#include <QFileInfo>

#include "editing/image_editing.h"
#include "editing/movie_area_menu.h"
#include "editing/part_history.h"
#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::editing::testing {
namespace {

namespace swf = movie::swf;

// A red square on frame 1 and a blue one on frame 2 of the main timeline, a
// clip "door" of three frames, and the variables roof and wallimage.
std::vector<std::uint8_t> historyMovie() {
    swf::MovieWriter w({.version = 6, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({0, 2000, 0, 2000}, {255, 0, 0, 255}));
    w.defineShape(2, swf::rectangleShape({0, 2000, 0, 2000}, {0, 0, 255, 255}));
    w.defineSprite(3, [](swf::SpriteWriter& s) {
        for (int i = 0; i < 3; ++i) s.doAction(swf::Assembler().Stop()).showFrame();
    });
    w.place(swf::placement(1, 1));
    swf::PlaceObject door = swf::placement(3, 2);
    door.name = "door";
    w.place(door);
    w.doAction(swf::Assembler().Push("roof", "0x000000").SetVariable().Push("wallimage", "panel.jpg").SetVariable().Stop());
    w.showFrame();
    w.remove(1);
    w.place(swf::placement(2, 1));
    w.doAction(swf::Assembler().Stop());
    w.showFrame();
    return w.finish();
}

class PartHistoryTest : public EditingTest {
protected:
    int names = 0;
    QImage gradient{30, 30, QImage::Format_RGB32};
    bool gradientShown = false;

    PartHistoryTest() {
        window.imageEditing().setWorkingImagePaths(
            [this] { return work.filePath(QStringLiteral("KovaImport%1.jpg").arg(++names, 3, 10, QLatin1Char('0'))); });
        gradient.fill(QColor(0, 200, 0));
        window.imageEditing().setGradientPicture([this] { return gradient; });
        editor().modes().gradientVisible = [this] { return gradientShown; };
        EXPECT_TRUE(play(historyMovie()));
        send("clearitems");
        for (const char* line : {"Roof&roof&colour", "Wall&wallimage&file", "Back&2&goto", "Door&1&goto|/door"})
            send("additem", line);
    }

    // What a step may change, and the colour the saved picture would have.
    struct State {
        std::optional<QString> roof, wall, frame;
        std::optional<int> door;
        QRgb picture;
        bool operator==(const State&) const = default;
    };
    State state() {
        const QImage picture = window.mainPlayer().player().render(QSize(20, 20));
        return {variable("roof"), variable("wallimage"), variable("_currentframe"),
                window.mainPlayer().tCurrentFrame("/door"), picture.pixel(10, 10) | 0xFF000000u};
    }
    void plainColour(QColor colour) {
        editor().modes().plainColour = true;
        platform.colourAnswer = colour;
        editor().actions().runItem(1);
        editor().modes().plainColour = false;
    }
    static std::string show(const State& s) {
        return QStringLiteral("roof %1 wall %2 frame %3 door %4 picture %5")
            .arg(s.roof.value_or("-"), s.wall.value_or("-"), s.frame.value_or("-"))
            .arg(s.door.value_or(-1))
            .arg(s.picture, 8, 16)
            .toStdString();
    }
};

TEST_F(PartHistoryTest, EveryKindOfStepIsUndoneAndRedoneInOrder) {
    std::vector<State> states{state()};
    platform.colourAnswer = QColor(0, 0, 255);
    editor().actions().runItem(0);  // colour
    states.push_back(state());
    plainColour(QColor(200, 0, 0));  // plain colour image
    states.push_back(state());
    gradientShown = true;
    editor().actions().runItem(1);  // gradient image
    gradientShown = false;
    states.push_back(state());
    editor().actions().runItem(2);  // main timeline frame
    states.push_back(state());
    editor().actions().runItem(3);  // clip frame
    states.push_back(state());
    ASSERT_EQ(window.history().size(), 5);
    // Each step changed something that the next state shows.
    for (std::size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i - 1], states[i]) << i;
    EXPECT_EQ(states[1].roof, "0x0000FF");

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        window.movieAreaMenu().undoAction()->trigger();
        EXPECT_EQ(state(), states[i - 1]) << "undone to " << i - 1 << ": " << show(state());
    }
    EXPECT_FALSE(window.movieAreaMenu().undoAction()->isEnabled());
    for (std::size_t i = 1; i < states.size(); ++i) {
        window.movieAreaMenu().redoAction()->trigger();
        EXPECT_EQ(state(), states[i]) << "redone to " << i << ": " << show(state());
    }
    EXPECT_FALSE(window.movieAreaMenu().redoAction()->isEnabled());
    // Both images are still on disk: the history refers to them.
    EXPECT_TRUE(QFileInfo::exists(*states[2].wall));
    EXPECT_TRUE(QFileInfo::exists(*states[3].wall));
}

TEST_F(PartHistoryTest, TheKeysAndTheMovieAreaMenuUndoAndRedo) {
    const State before = state();
    platform.colourAnswer = QColor(0, 0, 255);
    editor().actions().runItem(0);
    const State after = state();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), before);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state(), after);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), after);

    // The context menu of the movie area, asked of the window the area passes it to.
    auto menuAt = [&](const QString& choose) {
        return popupEntries(
            [&] {
                const QPoint pos = window.movieArea()->geometry().center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, pos, window.mapToGlobal(pos));
                QApplication::sendEvent(&window, &event);
            },
            choose);
    };
    EXPECT_EQ(menuAt("Undo"), (std::vector<MenuEntry>{{"Undo", true, false}, {"Redo", false, false}}));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(menuAt({}), (std::vector<MenuEntry>{{"Undo", false, false}, {"Redo", true, false}}));
}

TEST_F(PartHistoryTest, UndoingEveryStepSinceTheLastSaveClearsTheFlag) {
    PartHistory& history = window.history();
    editor().actions().runItem(2);  // before the save
    window.setPictureChanged(false);  // as Save As leaves it
    platform.colourAnswer = QColor(1, 2, 3);
    editor().actions().runItem(0);
    editor().actions().runItem(3);
    ASSERT_TRUE(window.pictureChanged());
    history.undo();
    EXPECT_TRUE(window.pictureChanged());
    history.undo();
    EXPECT_FALSE(window.pictureChanged());
    history.undo();  // past the save: changed again
    EXPECT_TRUE(window.pictureChanged());
    history.redo();
    EXPECT_FALSE(window.pictureChanged());

    // A new step after undoing past the save: no position is the saved one any more.
    history.undo();
    plainColour(QColor(9, 9, 9));
    history.undo();
    EXPECT_TRUE(window.pictureChanged());
    history.redo();
    EXPECT_TRUE(window.pictureChanged());

    history.clear();  // another template: what it shows is unchanged
    window.setPictureChanged(false);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST_F(PartHistoryTest, WorkingPicturesStayWhileTheHistoryRefersToThem) {
    plainColour(QColor(10, 10, 10));
    const QString first = *variable("wallimage");
    plainColour(QColor(20, 20, 20));
    const QString second = *variable("wallimage");
    window.history().undo();
    EXPECT_TRUE(QFileInfo::exists(second));  // redo still needs it

    plainColour(QColor(30, 30, 30));  // drops the undone step
    const QString third = *variable("wallimage");
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(third));

    window.history().clear();  // a template change
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(third));
}

}  // namespace
}  // namespace tintara::editing::testing
