// The actions of part list entries: colour items through the colour dialog and
// the two colour texts, image items by mode, and frame jumps.
#include "editing_fixture.h"

#include "editing/colour_value.h"
#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::editing::testing {
namespace {

namespace swf = movie::swf;

// A colour value holds red in its lowest byte, while the movie's digits begin with red. 0xFF8000
// is blue FF, green 80, red 00, and so is written "0080FF".
TEST(ColourTexts, ValuesAndMovieDigitsSwapRedAndBlue) {
    struct Case {
        int value;
        const char* digits;
    };
    for (const Case& c : {Case{0x0000FF, "FF0000"}, Case{0, "000000"}, Case{0xFFFFFF, "FFFFFF"},
                          Case{0xFF8000, "0080FF"}, Case{0x000A0B, "0B0A00"}}) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ColourToMovieText(c.value), c.digits);
        // The way back has two steps: the digits become a text with the prefix "&H" in value
        // order, which readColourHex then turns into a number.
        EXPECT_EQ(readColourHex(MovieTextToColour(c.digits)), c.value);
    }
    // Short texts are filled up on the right; digits after the sixth are not used.
    EXPECT_EQ(MovieTextToColour("FF00"), "&H0000FF");
    EXPECT_EQ(MovieTextToColour(""), "&H000000");
    EXPECT_EQ(MovieTextToColour("0080FF99"), "&HFF8000");
    // Lower-case digits are read too; ff is the red part and ends up in the low byte.
    EXPECT_EQ(readColourHex(MovieTextToColour("ff8000")), 0x0080FF);
    EXPECT_EQ(readColourHex(MovieTextToColour("zz")), std::nullopt);
    // A sign is not a hex digit, so the text as a whole is unreadable and gives no value.
    EXPECT_EQ(readColourHex(MovieTextToColour("-12345")), std::nullopt);
}

// Root variables given; three frames on the main timeline; a clip "door" of three frames.
std::vector<std::uint8_t> partsMovie(const std::vector<std::pair<std::string, std::string>>& variables) {
    swf::MovieWriter w({.version = 6, .stage = {0, 2000, 0, 2000}, .frameRate = 12});
    w.defineSprite(1, [](swf::SpriteWriter& s) {
        // Every frame stops, so the clip stays on the frame a jump takes it to instead of playing
        // on.
        for (int i = 0; i < 3; ++i) s.doAction(swf::Assembler().Stop()).showFrame();
    });
    swf::PlaceObject door = swf::placement(1, 1);
    // The instance name is what makes the clip reachable as "/door".
    door.name = "door";
    w.place(door);
    swf::Assembler script;
    for (const auto& [name, value] : variables) script.Push(name, value).SetVariable();
    // Sets the variables and stops the main timeline in a single action on the first frame.
    w.doAction(script.Stop());
    for (int i = 0; i < 3; ++i) {
        // The first frame already has its Stop from the script above.
        if (i > 0) w.doAction(swf::Assembler().Stop());
        w.showFrame();
    }
    return w.finish();
}

class PartActionsTest : public EditingTest {
protected:
    // Empties the list first, so the line is always item 0. The action is run directly, without
    // the menu or a command.
    void runLine(const QString& line) {
        send("clearitems");
        send("additem", line);
        editor().actions().runItem(0);
    }
};

TEST_F(PartActionsTest, ColourItemOpensTheDialogOnTheMovieColourAndWritesTheChoiceBack) {
    ASSERT_TRUE(play(partsMovie({{"roof", "0x0080FF"}})));
    platform.colourAnswer = QColor(0, 128, 255);
    runLine("Roof&roof&colour");
    ASSERT_EQ(platform.colourDialogStarts.size(), 1u);
    // The digits 00, 80 and FF are red 0, green 128 and blue 255.
    EXPECT_EQ(platform.colourDialogStarts[0], QColor(0, 128, 255));
    EXPECT_EQ(variable("roof"), "0x0080FF");
    // Confirming the dialog marks the picture as changed even though the chosen colour equals the
    // old one.
    EXPECT_TRUE(window.pictureChanged());
    // Kept as a value with red in the low byte, the reverse of the movie's digit order.
    EXPECT_EQ(editor().colourChooser().lastChosenColour(), 0xFF8000);

    platform.colourAnswer = QColor(255, 0, 0);
    runLine("Roof&roof&COLOUR");
    EXPECT_EQ(variable("roof"), "0xFF0000");
}

TEST_F(PartActionsTest, TheDialogStartsOnTheColourTheVariableHolds) {
    struct Case {
        const char* stored;  // nullptr: the variable is not defined
        QColor start;
    };
    const Case cases[] = {
        {"0xFF00", QColor(255, 0, 0)},  // digits missing on the right
        {"0xff8000", QColor(255, 128, 0)},
        {"0x0080FF99", QColor(0, 128, 255)},
        {"0x", QColor(0, 0, 0)},
        {"0xgreen", QColor(0, 0, 0)},
        {"red", QColor(0xD0, 0, 0)},  // the "0x" is not checked: "d" is read as "d00000"
        {nullptr, QColor(0, 0, 0)},
    };
    std::vector<std::pair<std::string, std::string>> variables;
    // Variables are named after the case's index, c0 onwards; the case without a stored text gets
    // none, so its name stays undefined in the movie.
    for (int i = 0; i < int(std::size(cases)); ++i)
        if (cases[i].stored) variables.emplace_back("c" + std::to_string(i), cases[i].stored);
    ASSERT_TRUE(play(partsMovie(variables)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].stored ? cases[i].stored : "undefined");
        // The starts pile up over the cases, and the check below expects exactly one.
        platform.colourDialogStarts.clear();
        // No colour answer is set in this test, which stands for a cancelled dialog.
        runLine(QStringLiteral("Part&c%1&colour").arg(i));  // cancelled
        ASSERT_EQ(platform.colourDialogStarts.size(), 1u);
        EXPECT_EQ(platform.colourDialogStarts[0], cases[i].start);
        // Cancelling leaves the stored text as it was, even when unreadable, and does not create
        // the undefined variable.
        EXPECT_EQ(variable(QStringLiteral("c%1").arg(i)),
                  cases[i].stored ? std::optional<QString>(cases[i].stored) : std::nullopt);
    }
    EXPECT_FALSE(window.pictureChanged());
    // -1 means that no colour has been chosen yet; black could not serve, as its value is 0.
    EXPECT_EQ(editor().colourChooser().lastChosenColour(), -1);
}

TEST_F(PartActionsTest, ImageItemsTakeAPlainColourTheGradientOrAFileByMode) {
    QStringList calls;
    // Replaces the three image actions with recorders that note which one ran and with which
    // variable name.
    editor().imageActions() = {
        .ChangeItemImage = [&](const QString& t) { calls << "file " + t; },
        .SendGradientImage = [&](const QString& t) { calls << "gradient " + t; },
        .SendPlainColour = [&](const QString& t) { calls << "plain " + t; },
    };
    bool gradientShown = false;
    // The flag is captured by reference, so changing it later switches the mode without setting
    // the callback again.
    editor().modes().gradientVisible = [&] { return gradientShown; };
    runLine("Wall&wallimage&File");
    gradientShown = true;
    runLine("Wall&wallimage&file");
    // The gradient is still shown at this point, so both modes apply and the plain colour has to
    // win.
    editor().modes().plainColour = true;  // tested first
    runLine("Wall&wallimage&file");
    EXPECT_EQ(calls, (QStringList{"file wallimage", "gradient wallimage", "plain wallimage"}));
}

TEST_F(PartActionsTest, FrameJumpsMoveTheMovieOrAClip) {
    ASSERT_TRUE(play(partsMovie({})));
    movie::Player& player = window.mainPlayer().player();
    // The player's tCurrentFrame counts from 0, so frame 3 of a line is "3" here but 2 there.
    auto rootFrame = [&] { return variable("_currentframe"); };  // counted from 1

    runLine("Back&3&goto");
    EXPECT_EQ(rootFrame(), "3");
    runLine("First&1&GoTo");
    EXPECT_EQ(rootFrame(), "1");
    // Blanks around the number are ignored.
    runLine("Second& 2 &goto");
    EXPECT_EQ(rootFrame(), "2");
    // A target that is not a number leaves the movie where it is.
    runLine("Nowhere&two&goto");
    EXPECT_EQ(rootFrame(), "2");

    // The clip's path follows the bar; neither the kind nor the path depends on case.
    runLine("Door&3&GOTO|/Door");
    EXPECT_EQ(player.tCurrentFrame("/door"), 2);
    // Pieces after a second bar are not used.
    runLine("Door&2&goto|/door|ignored");
    EXPECT_EQ(player.tCurrentFrame("/door"), 1);
    runLine("Door&0&goto|/door");  // below the first frame: the first
    EXPECT_EQ(player.tCurrentFrame("/door"), 0);
    runLine("Door&1e300&goto|/door");  // no frame at all
    EXPECT_EQ(player.tCurrentFrame("/door"), 0);
    // None of the clip jumps has moved the main timeline.
    EXPECT_EQ(rootFrame(), "2");

    // A kind that is neither, a line without kind and a plain entry do nothing.
    for (const char* line : {"Door&3&gotox", "Door&3", "Door"}) runLine(line);
    EXPECT_EQ(rootFrame(), "2");
    EXPECT_EQ(player.tCurrentFrame("/door"), 0);
    EXPECT_TRUE(platform.colourDialogStarts.empty());
}

TEST_F(PartActionsTest, ChoosingTheColourPartInTheMenuChangesTheMovie) {
    ASSERT_TRUE(play(partsMovie({{"roof", "0x000000"}})));
    send("additem", "Door&1&goto");
    send("additem", "Roof&roof&colour");
    platform.colourAnswer = QColor(0x12, 0x34, 0x56);
    // Picks the entry by its caption. It is the second line, so the menu must hand over the right
    // index: the first would jump the clip-less main timeline and leave the colour alone.
    changeMenu("Roof");
    EXPECT_EQ(variable("roof"), "0x123456");
    EXPECT_TRUE(window.pictureChanged());
}

}  // namespace
}  // namespace tintara::editing::testing
