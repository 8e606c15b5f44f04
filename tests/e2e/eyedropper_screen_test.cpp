// The eyedropper on a real display: the colour comes from the X server's
// screen, one pixel at a time, where the test puts the cursor.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "editing/eyedropper.h"
#include "editing/main_window.h"
#include "editing/replace_colour_dialog.h"
#include "movie/swf/writer.h"
#include "platform/player_widget.h"
#include "platform/qt_platform.h"
#include "platform/settings_store.h"
#include "support/user_folders.h"

namespace {

using namespace tintara;
namespace swf = movie::swf;

// Has to stay equal to the fill in writeMovie(), because the test compares colours exactly.
const QColor kMovieColour(0x33, 0xAA, 0x55);

// The desktop as it is, but the cursor is where the test says: moving the real
// pointer would bring the X server's own button state into the drag.
class PlacedCursorPlatform : public platform::QtPlatform {
public:
    QPoint cursor;
    QPoint cursorPosition() const override { return cursor; }
};

// Writes a one-frame movie whose rectangle fills the stage: 4000 by 3000 twips, or 200 by 150
// pixels at 20 twips each. A point anywhere on the stage therefore shows the same colour.
QString writeMovie(const QTemporaryDir& dir) {
    swf::MovieWriter w({.version = 6, .stage = {0, 4000, 0, 3000}, .frameRate = 12});
    w.defineShape(1, swf::rectangleShape({0, 4000, 0, 3000}, {0x33, 0xAA, 0x55, 255}));
    w.place(swf::placement(1, 1));
    w.showFrame();
    const auto bytes = w.finish();
    const QString path = dir.filePath("movie.swf");
    QFile file(path);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return path;
}

TEST(EyedropperOnScreen, DraggingFromTheStripToTheMoviePicksTheColourShownThere) {
    tintara::testing::UserFolders folders;
    PlacedCursorPlatform platform;
    platform::SettingsStore settings("eyedropper_screen_e2e");
    QTemporaryDir work;
    editing::MainWindow window(platform, settings);
    window.setWorkingFolder(work.path());
    ASSERT_TRUE(window.mainPlayer().loadMovie(0, writeMovie(work)));
    window.setShowEyedropperTool(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QWidget* strip = window.strip();
    const QPoint onMovie = window.movieArea()->mapToGlobal(QPoint(40, 30));
    // An exposed window may not have painted its movie yet, so the real screen is polled until the
    // colour appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.screenPixel(onMovie) == kMovieColour; }, 10000))
        << "the movie is on the screen";
    ASSERT_FALSE(platform.screenPixelsOwnWindowsOnly());

    // The strip receives the mouse events, but the position comes from the platform, so the cursor
    // is placed before the press.
    platform.cursor = strip->mapToGlobal(strip->rect().center());
    QTest::mousePress(strip, Qt::LeftButton);
    platform.cursor = onMovie;
    // The colour has to arrive while the button is still down; the release comes only afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.eyedropper().colour() == kMovieColour; }, 5000));
    // The strip gets the release too, so the point is given in its coordinates although it lies
    // over the movie.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFromGlobal(onMovie));

    auto* form2 = window.findChild<editing::ReplaceColourDialog*>("Form2");
    ASSERT_NE(form2, nullptr);
    EXPECT_TRUE(form2->isVisible());
    form2->refreshPreviews();
    EXPECT_EQ(form2->newPreview()->palette().color(QPalette::Window), kMovieColour);
    form2->cancelButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isEnabled(); }, 5000));
    EXPECT_EQ(window.eyedropper().colour(), kMovieColour);
}

}  // namespace
