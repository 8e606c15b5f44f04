/*
 * Checks in pixels how the main window arranges the movie, two rows of three buttons and the strip
 * below them. The fixture builds one window on a fake platform and its own settings store. A
 * typical test sets a movie size in twips, calls ResizeMainWindow, and compares the resulting
 * geometry with sums worked out by hand. The last test looks at names, captions and enabled states
 * instead.
 */
#include <QPushButton>

#include <gtest/gtest.h>

#include "editing/main_window.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::editing {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the window, which is given the
    // platform and the settings, must stay last.
    testing::UserFolders folders;
    testing::FakePlatform platform;
    platform::SettingsStore settings{"layout_test"};
    MainWindow window{platform, settings};

    QRect button(int row, int i) {
        QPushButton* b = row == 0 ? window.firstRowButton(i) : window.secondRowButton(i);
        return b->geometry();
    }
};

TEST_F(LayoutTest, ClientAreaIsTheMovieAndTwoRowsAndTheStrip) {
    // 512 x 384 pixels at 15 twips per pixel.
    window.setMovieSize(7680, 5760);
    window.ResizeMainWindow();
    // The 50 is two button rows of 25 pixels each.
    EXPECT_EQ(window.size(), QSize(512, 384 + 50));
    EXPECT_EQ(window.movieArea()->geometry(), QRect(0, 0, 512, 384));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(button(row, 0).left(), 0);
        // QRect::right() is left + width - 1, so the 1 is added back to get the edge where the
        // next button or the window's end lies.
        EXPECT_EQ(button(row, 2).right() + 1, 512);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(button(row, i).top(), 384 + 25 * row);
            EXPECT_EQ(button(row, i).height(), 25);
            // 512 does not divide by 3 (170.67), so a button may be 170 or 171 pixels wide; the
            // check on left edges below rules out gaps and overlaps.
            EXPECT_NEAR(button(row, i).width(), 512 / 3.0, 1.0);
            if (i > 0) {
                EXPECT_EQ(button(row, i).left(), button(row, i - 1).right() + 1);
            }
        }
    }

    // No ResizeMainWindow call follows: the setter itself must grow the window by one 25-pixel row
    // and store the choice.
    window.setShowEyedropperTool(true);
    EXPECT_EQ(window.size(), QSize(512, 384 + 75));
    // The window is never shown here, so isVisible() would be false in either state; isHidden()
    // reports the strip's own state.
    EXPECT_FALSE(window.strip()->isHidden());
    EXPECT_EQ(window.strip()->geometry(), QRect(0, 384 + 50, 512, 25));
    EXPECT_EQ(settings.read(platform::settings::kShowEyedropperTool), "1");
    // The movie and the buttons stay where they were.
    EXPECT_EQ(window.movieArea()->geometry(), QRect(0, 0, 512, 384));
    EXPECT_EQ(button(1, 2).top(), 384 + 25);

    window.setShowEyedropperTool(false);
    EXPECT_EQ(window.size(), QSize(512, 384 + 50));
    EXPECT_TRUE(window.strip()->isHidden());
    EXPECT_EQ(settings.read(platform::settings::kShowEyedropperTool), "0");
}

TEST_F(LayoutTest, ANarrowMovieKeepsItsSizeInTheMiddleOfAWindowWideEnoughForTheCaptions) {
    int captions = 0;  // the widest caption, for each of the three places of a row
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i)
            captions = std::max(captions, (row == 0 ? window.firstRowButton(i) : window.secondRowButton(i))->sizeHint().width());
    // Caption widths depend on the font. The 200 and 100 pixel cases below only count as narrow if
    // three captions need more than 200.
    ASSERT_GT(3 * captions, 200);
    struct Case { int movieWidth; int clientWidth; };
    // The client width is the larger of the movie width and three captions; the third case lies
    // one pixel past that switch.
    const Case cases[] = {{200, 3 * captions}, {100, 3 * captions}, {3 * captions + 1, 3 * captions + 1}, {512, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movieWidth);
        window.setMovieSize(c.movieWidth * 15, 150 * 15);
        window.ResizeMainWindow();
        EXPECT_EQ(window.size(), QSize(c.clientWidth, 150 + 50));
        // With captions of 90 pixels, say, a 200-pixel movie in a 270-pixel window starts at (270
        // - 200) / 2 = 35.
        EXPECT_EQ(window.movieArea()->geometry(), QRect((c.clientWidth - c.movieWidth) / 2, 0, c.movieWidth, 150));
        EXPECT_EQ(window.mainPlayer().size(), QSize(c.movieWidth, 150));
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(button(row, 2).right() + 1, c.clientWidth);
            for (int i = 0; i < 3; ++i) EXPECT_GE(button(row, i).width(), captions) << row << i;
        }
    }
}

TEST_F(LayoutTest, LengthsFollowTheScreensTwipsPerPixel) {
    // Design size at 96 and at 120 dots per inch (12 twips per pixel).
    EXPECT_EQ(window.size(), QSize(329, 233 + 50));
    platform.dpiX = platform.dpiY = 120;
    window.ResizeMainWindow();
    // Both lengths round to the nearest pixel; cutting off the fraction would give a height of
    // 353.
    EXPECT_EQ(window.size(), QSize(411, 354));  // 4935/12 = 411.25; (3495 + 750)/12 = 353.75
}

TEST_F(LayoutTest, ControlsCarryTheirNamesAndWaitForTheirActions) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Tintara 3");
    const char* captions[2][3] = {{"Change...", "Save As...", "Gradient..."},
                                  {"Templates...", "Effects...", "Plain Colour..."}};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            // Object names count rows from 1 but places from 0: Command1_0 to Command2_2.
            auto* b = window.findChild<QPushButton*>(QStringLiteral("Command%1_%2").arg(row + 1).arg(i));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), captions[row][i]);
            // "Templates..." waits for its action.
            EXPECT_EQ(b->isEnabled(), row == 0 || i != 0);
        }
    }
    EXPECT_FALSE(window.movieArea()->isEnabled());  // the movie takes no input
    EXPECT_EQ(window.movieArea()->objectName(), "Picture3");
    EXPECT_NE(window.findChild<QWidget*>("ShockwaveFlash1"), nullptr);
    EXPECT_EQ(window.strip()->objectName(), "Picture5");
    EXPECT_EQ(window.strip()->palette().color(QPalette::Window), QColor(255, 0, 255));
}

}  // namespace
}  // namespace tintara::editing
