// The template's commands on the main window: the declared size and its fit on
// the screen, the part list and the part menu built from it, pressing a part,
// alerts, and the order in which commands are handled.
#include "editing_fixture.h"

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/failure_lines.h"

namespace tintara::editing::testing {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;

class MovieCommandsTest : public EditingTest {};

TEST_F(MovieCommandsTest, SetSizeDeclaresThePictureSizeInTwips) {
    struct Case {
        const char* argument;
        // A width of 0 marks an argument that must be refused.
        int widthPixels, heightPixels;  // 0: nothing changes
    };
    const Case cases[] = {
        {"640 x 480", 640, 480},
        {" 6 4 0x4 8 0 ", 640, 480},  // blanks anywhere
        {"320x200x9", 320, 200},      // further pieces are not read
        {"640X480", 0, 0},            // only a lower-case x separates
        {"640", 0, 0},
        {"wide x 480", 0, 0},
        {"640 x", 0, 0},
        {"-640x480", 0, 0},           // no window takes a negative size
        {"1e300x480", 0, 0},          // nor one beyond any length in twips
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // Each case gets its own window, so a refused argument is compared with the design size
        // and not with what the case before it left behind.
        MainWindow fresh(platform, settings);
        fresh.partEditor().commands().receive("setsize", c.argument);
        if (c.widthPixels == 0) {
            EXPECT_EQ(fresh.movieWidth(), MainWindow::kDesignMovieWidth);
            EXPECT_EQ(fresh.movieHeight(), MainWindow::kDesignMovieHeight);
            // A refused command leaves the declared size at zero, although the window still
            // reports its design size as the movie size.
            EXPECT_EQ(fresh.partEditor().declaredSize().width, 0);
            EXPECT_EQ(fresh.partEditor().declaredSize().height, 0);
            continue;
        }
        // At 15 twips per pixel, 640 x 480 becomes 9600 x 7200.
        EXPECT_EQ(fresh.movieWidth(), c.widthPixels * 15);
        EXPECT_EQ(fresh.movieHeight(), c.heightPixels * 15);
        EXPECT_EQ(fresh.partEditor().declaredSize().width, c.widthPixels * 15);
        EXPECT_EQ(fresh.partEditor().declaredSize().height, c.heightPixels * 15);
        // The command also lays the window out again; nothing here calls ResizeMainWindow.
        EXPECT_EQ(fresh.movieArea()->size(), QSize(c.widthPixels, c.heightPixels));
    }
}

TEST_F(MovieCommandsTest, SetSizeHalvesTheShownMovieUntilTheWindowFitsTheScreen) {
    // The movie goes from 2048 x 512 to 1024 x 256 and then to 512 x 128. The middle step would
    // just fit the screen's width without a window border, so the second halving depends on the
    // border being counted.
    platform.screen = platform.available = QRect(0, 0, 1024, 768);
    // As at start-up: the size is declared before the window is first shown,
    // when its frame is not known yet; once it is, the fit is tested again.
    send("setsize", "2048x512");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Waiting runs the event loop, which is needed because the window system reports the frame
    // only some time after the window is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.allowX() > 0; }))
        << "the window border is what keeps 1024 pixels off a 1024-pixel screen";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.movieArea()->size() == QSize(512, 128); }))
        << window.movieArea()->width() << " x " << window.movieArea()->height();
    // Halving changes only the shown size. The declared size keeps what the template asked for.
    EXPECT_EQ(window.movieWidth(), 512 * 15);
    EXPECT_EQ(window.partEditor().declaredSize().width, 2048 * 15);
    EXPECT_EQ(window.partEditor().declaredSize().height, 512 * 15);

    // A movie that fits is shown whole.
    send("setsize", "800x600");
    // The new size starts from its own argument, not from the halvings of the previous movie.
    EXPECT_EQ(window.movieArea()->size(), QSize(800, 600));
}

TEST_F(MovieCommandsTest, SetSizeOnAScreenTooSmallForTheButtonsEnds) {
    platform.screen = platform.available = QRect(0, 0, 40, 40);  // two button rows are 50 pixels
    // No halving can make the window fit, since the button rows alone are taller than the screen.
    // The command must still return, with the movie below one pixel (15 twips) each way: 9600
    // twips of width get there after ten halvings.
    send("setsize", "640x480");
    EXPECT_LT(window.movieWidth(), 15);
    EXPECT_LT(window.movieHeight(), 15);
    EXPECT_EQ(window.partEditor().declaredSize().width, 640 * 15);
}

TEST_F(MovieCommandsTest, PartListFillsTheMenuWithCaptionsAsWritten) {
    send("additem", "old&x&colour");
    // Clearing after an add shows that the list is really emptied; an empty list still gives a
    // menu, with one disabled entry.
    send("clearitems");
    EXPECT_EQ(changeMenu(), (std::vector<MenuEntry>{{"(Empty)", false, false}}));

    send("additem", "Roof&roofcolour&colour");
    // The argument is dropped and the line is stored as "-".
    send("addseperator", "ignored");
    send("additem", "<b>Wall</b> 50%\\n&wallimage&file");
    send("additem", "Just text");
    // The list keeps each line exactly as sent; it is split into caption, variable and kind later.
    // The "\\n" is a backslash and an n, not a line break.
    EXPECT_EQ(editor().parts(), (QStringList{"Roof&roofcolour&colour", "-", "<b>Wall</b> 50%\\n&wallimage&file",
                                             "Just text"}));
    const std::vector<MenuEntry> entries = changeMenu();
    // Stops the test here on a wrong count, because the entries are indexed next.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (MenuEntry{"Roof", true, false}));
    EXPECT_TRUE(entries[1].separator);
    // The caption is the text before the first ampersand, with markup, percent sign and backslash
    // left alone.
    EXPECT_EQ(entries[2], (MenuEntry{"<b>Wall</b> 50%\\n", true, false}));
    EXPECT_EQ(entries[3], (MenuEntry{"Just text", true, false}));
}

TEST_F(MovieCommandsTest, ColourItemsAreGreyedInPlainColourAndGradientModeOnly) {
    // Kinds are compared without regard to case. "goto" may be followed by a bar and a target, but
    // "gotox" is a different, unknown kind.
    const QStringList lines = {"a&v&Colour", "b&v&COLOUR", "c&v&file", "d&v&GoTo", "e&v&goto|/door",
                               "f&v&gotox", "g&v&other", "plain"};
    for (const QString& line : lines) send("additem", line);
    struct Mode {
        const char* name;
        bool plainColour, gradient;
    };
    for (const Mode& mode : {Mode{"normal", false, false}, Mode{"plain colour", true, false},
                             Mode{"gradient", false, true}}) {
        SCOPED_TRACE(mode.name);
        editor().modes().plainColour = mode.plainColour;
        editor().modes().gradientVisible = [&] { return mode.gradient; };
        const bool restricted = mode.plainColour || mode.gradient;
        std::vector<bool> enabled;
        // The lines are sent once and the menu is opened anew for each mode, so the greying has to
        // follow the mode at the time of opening.
        for (const MenuEntry& e : changeMenu()) enabled.push_back(e.enabled);
        // In a restricted mode only the file item, the two frame jumps and the entry without a
        // kind stay enabled; unknown kinds are greyed along with the colours.
        EXPECT_EQ(enabled, (std::vector<bool>{!restricted, !restricted, true, true, true, !restricted, !restricted,
                                              true}));
    }
}

TEST_F(MovieCommandsTest, ALineWithOneAmpersandStopsTheMenuWithUnableToWork) {
    send("additem", "Roof&roofcolour&colour");
    send("additem", "Broken&nokind");
    bool menuShown = false;
    // An open menu would hold up the click until it is closed. The timer closes it from within the
    // event loop, so a wrong result fails the test instead of hanging it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activePopupWidget()) {
            menuShown = true;
            QApplication::activePopupWidget()->close();
        }
    });
    poll.start(5);
    const QStringList failures = tintara::testing::failureLinesOf([&] { clickChange(); });
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(failures, QStringList(R"(showing the part menu: part list line 1 has no kind: "Broken&nokind")"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Unable to work.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(MovieCommandsTest, ClickItemRunsTheNamedLineEvenWhenItsEntryIsGreyed) {
    // Only c2 is defined, as green, so the colour the dialog starts on tells which line was run.
    ASSERT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Push("c2", "0x00FF00").SetVariable())));
    send("additem", "First&c1&colour");
    // The separator takes up index 1, which makes the third part number 2.
    send("addseperator");
    send("additem", "Third&c2&colour");
    editor().modes().plainColour = true;  // its menu entry would be greyed

    // The last index is 2, so "3" is just past the end; the others are negative, not a number, and
    // empty.
    for (const char* ignored : {"3", "-1", "two", ""}) send("clickitem", ignored);
    EXPECT_TRUE(platform.colourDialogStarts.empty());

    send("clickitem", "2.9");  // rounded down
    ASSERT_EQ(platform.colourDialogStarts.size(), 1u);
    EXPECT_EQ(platform.colourDialogStarts[0], QColor(0, 255, 0));
}

TEST_F(MovieCommandsTest, AlertShowsItsTextAsSent) {
    const QString text = "Tom & Jerry: <b>50%</b> &&done";
    // Command names match in any case. The text is not split at its ampersands as a part line
    // would be.
    send("ALERT", text);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, text);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(platform.messages[0].title.isEmpty());  // the program's title
}

TEST_F(MovieCommandsTest, ACommandSentWhileOneIsHandledWaitsForItsEnd) {
    QStringList partsDuringFirstAlert;
    // Runs while the box is open, so the sends below arrive in the middle of the first alert.
    platform.whileMessageShown = [&](const QString& text) {
        // Without this test the second alert would send both commands again, and so on without
        // end.
        if (text != "first") return;
        send("additem", "Late&x&colour");  // the movie plays on under the box
        send("alert", "second");
        partsDuringFirstAlert = editor().parts();
    };
    send("alert", "first");
    EXPECT_TRUE(partsDuringFirstAlert.isEmpty());
    // The waiting commands have run by the time the outer send returns, in the order they arrived.
    EXPECT_EQ(editor().parts(), QStringList{"Late&x&colour"});
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, "second");
}

TEST_F(MovieCommandsTest, CommandsOfTheMainPlayersMovieReachTheWindowInOrder) {
    movie::swf::Assembler script;
    // The order shows in the result: a clearitems handled after the first additem would lose the
    // roof.
    script.fscommand("setsize", "100x50").fscommand("clearitems", "").fscommand("additem", "Roof&roof&colour");
    script.fscommand("addseperator", "").fscommand("additem", "Door&1&goto");
    ASSERT_TRUE(play(tintara::testing::scriptMovie(script)));
    // 100 x 50 pixels at 15 twips each.
    EXPECT_EQ(window.movieWidth(), 1500);
    EXPECT_EQ(window.movieHeight(), 750);
    EXPECT_EQ(editor().parts(), (QStringList{"Roof&roof&colour", "-", "Door&1&goto"}));

    // The hidden player tests templates being installed: its commands edit nothing.
    const QString path = work.filePath("hidden.swf");
    auto bytes = tintara::testing::scriptMovie(movie::swf::Assembler().fscommand("clearitems", ""));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // Closing writes out the buffered bytes before the player opens the same path.
    file.close();
    ASSERT_TRUE(window.hiddenPlayer().loadMovie(0, path));
    EXPECT_EQ(editor().parts().size(), 3);
}

}  // namespace
}  // namespace tintara::editing::testing
