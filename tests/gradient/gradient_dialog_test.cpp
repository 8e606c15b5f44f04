// The gradient dialog: its layout, what it reads and stores, the direction bar
// with "Snap To Common", the colour buttons, "Randomize", and hiding.
#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "gradient/gradient_dialog.h"
#include "gradient/picture_box.h"
#include "gradient/random_source.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::gradient {
namespace {

namespace keys = platform::settings;

// Drives the gradient dialog with replaceable services and checks that its bar, settings, preview
// and committed picture agree. FixedRandom hands out queued numbers in place of random ones and
// counts the seedings. open() builds and shows a dialog from the settings stored at that moment,
// so values meant to be read are written before it. expectShows() compares both pictures with a
// separately drawn reference, and expectStored() compares the text in the settings.
class FixedRandom : public RandomSource {
public:
    std::deque<double> values;
    int seeds = 0;
    void seedFromClock() override { ++seeds; }
    double next() override {
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

class GradientDialogTest : public ::testing::Test {
protected:
    testing::UserFolders folders;
    testing::FakePlatform platform;
    platform::SettingsStore settings{"gradient_dialog_test"};
    std::vector<int> colourStarts;
    std::optional<int> colourAnswer;  // nothing: the colour dialog is cancelled
    int menus = 0;
    // Owned by the dialog, so it is valid only as long as the dialog from the latest open().
    FixedRandom* random = nullptr;
    // Declared last and so destroyed first: its callbacks use this fixture's members, and it was
    // given the platform and the settings above.
    std::unique_ptr<GradientDialog> dialog;

    GradientDialog& open() {
        auto source = std::make_unique<FixedRandom>();
        // Taken before the move below, which leaves source empty. On a second open() the new
        // dialog is complete before the assignment destroys the old one.
        random = source.get();
        dialog = std::make_unique<GradientDialog>(
            GradientDialog::Services{
                .platform = platform,
                .settings = settings,
                .chooseColour =
                    [this](int& colour, QWidget*) {
                        // The start colour is recorded before it is overwritten. A cancelled
                        // choice leaves -1 in colour and returns false, so a dialog that used the
                        // colour in spite of the cancel would show a wrong gradient.
                        colourStarts.push_back(colour);
                        colour = colourAnswer.value_or(-1);
                        return colourAnswer.has_value();
                    },
                .applyTo = [this] { ++menus; },
                .random = std::move(source)},
            nullptr);
        dialog->show();
        return *dialog;
    }
    QString stored(const platform::SettingKey& key) { return settings.read(key.section, key.key, "(none)"); }
    void setPosition(int p) { dialog->directionBar()->setValue(p); }

    // What the renderer draws for these settings on an area of this size.
    QImage expected(int colour1, int colour2, float angle, QSize size) {
        // A renderer and a box of its own, so the comparison checks what the dialog passes to the
        // renderer, not how the renderer draws.
        clsGradient reference(platform);
        reference.setColor1(colour1);
        reference.setColor2(colour2);
        reference.setAngle(angle);
        PictureBox box(false);
        box.resize(size);
        reference.Draw(box);
        return box.image();
    }
    // The preview and the committed picture show this gradient.
    void expectShows(int colour1, int colour2, float angle) {
        EXPECT_EQ(dialog->gradient().Color1(), colour1);
        EXPECT_EQ(dialog->gradient().Color2(), colour2);
        EXPECT_EQ(dialog->gradient().Angle(), angle);
        // The preview is compared at its own size, the committed picture at 256 x 256 whatever the
        // size of the preview.
        const QImage preview = dialog->preview()->image();
        EXPECT_EQ(preview, expected(colour1, colour2, angle, preview.size()));
        EXPECT_EQ(dialog->committedPicture(), expected(colour1, colour2, angle, {256, 256}));
    }
    void expectStored(const char* colour0, const char* colour1, const char* position) {
        EXPECT_EQ(stored(keys::kGradientColour0), colour0);
        EXPECT_EQ(stored(keys::kGradientColour1), colour1);
        EXPECT_EQ(stored(keys::kGradientAngle), position);
    }
};

TEST_F(GradientDialogTest, AFirstRunIsBlackToBlackAtAngleZeroLaidOutFromTwips) {
    GradientDialog& d = open();
    EXPECT_EQ(d.objectName(), "Form3");
    EXPECT_EQ(d.windowTitle(), "Gradient...");
    EXPECT_EQ(d.size(), QSize(297, 201));  // 4455 x 3015 twips at 15 a pixel
    EXPECT_EQ(d.preview()->geometry(), QRect(8, 8, 161, 161));
    // The border takes 2 pixels on each side: 161 - 4 = 157.
    EXPECT_EQ(d.preview()->clientSize(), QSize(157, 157));
    EXPECT_EQ(d.directionBar()->geometry(), QRect(8, 176, 161, 17));
    EXPECT_EQ(d.directionBar()->minimum(), 0);
    EXPECT_EQ(d.directionBar()->maximum(), 360);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {d.okButton(), "OK"}, {d.applyToButton(), "Apply To..."}, {d.colourButton(0), "First Colour..."},
        {d.colourButton(1), "Second Colour..."}, {d.snapToggle(), "Snap To Common"}, {d.randomizeButton(), "Randomize"}};
    // The array is in order from top to bottom, 32 pixels apart, so the top edges run from 8 to
    // 168.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i].first->text(), buttons[i].second);
        EXPECT_EQ(buttons[i].first->geometry(), QRect(176, 8 + 32 * i, 113, 25)) << buttons[i].second;
    }
    EXPECT_TRUE(d.okButton()->isDefault());
    EXPECT_TRUE(d.snapToggle()->isCheckable());
    EXPECT_FALSE(d.snapToggle()->isChecked());
    EXPECT_FALSE(d.hiddenPicture()->isVisible());

    expectShows(0, 0, 0);
    EXPECT_EQ(d.committedPicture().pixel(128, 128), qRgb(0, 0, 0));
    // Opening writes the defaults back; without that, these would read "(none)".
    expectStored("0", "0", "0");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GradientDialogTest, StoredSettingsAreReadWithTheAngleAsTheBarPosition) {
    struct Case {
        const char *colour0, *colour1, *position;
        int colour1Value, colour2Value, shownPosition;
    };
    // Text that is not a whole number, such as "red", "1e3" or nothing, becomes 0, while the
    // spaces around 12 are ignored. A position outside 0 to 360 becomes 0 and is not clamped, so
    // 361 does not give 360. -2147483633 is 0x8000000F: the high bit marks a system colour and the
    // low byte is its index, 15.
    const Case cases[] = {
        {"255", "16711680", "90", 0x0000FF, 0xFF0000, 90},
        {"-2147483633", "-2147483623", "360", 0xC8D0D4, int(0x80000019), 360},  // system colour 15; index 25 stays
        {"red", " 12 ", "361", 0, 12, 0},
        {"", "1e3", "-1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour0);
        settings.write(keys::kGradientColour0, c.colour0);
        settings.write(keys::kGradientColour1, c.colour1);
        settings.write(keys::kGradientAngle, c.position);
        open();
        EXPECT_EQ(dialog->directionBar()->value(), c.shownPosition);
        // Position and direction run opposite ways: 90 gives 270. The remainder turns 360 into 0,
        // so positions 0 and 360 show the same gradient though the bar keeps them apart.
        expectShows(c.colour1Value, c.colour2Value, float((360 - c.shownPosition) % 360));
        expectStored(qPrintable(QString::number(c.colour1Value)), qPrintable(QString::number(c.colour2Value)),
                     qPrintable(QString::number(c.shownPosition)));
    }
    // Position 90 turns the direction to 270: the first colour at the top.
    settings.write(keys::kGradientColour0, "255");
    // Starts at 0 so that the move to 90 is a real change; a bar set to the value it already has
    // reports nothing.
    settings.write(keys::kGradientAngle, "0");
    open();
    setPosition(90);
    EXPECT_EQ(dialog->gradient().Angle(), 270.0f);
    EXPECT_EQ(dialog->committedPicture().pixel(10, 0), qRgb(255, 0, 0));
    EXPECT_EQ(stored(keys::kGradientAngle), "90");
}

TEST_F(GradientDialogTest, SnapToCommonSnapsThePositionAndTheStep) {
    open();
    QScrollBar* bar = dialog->directionBar();
    setPosition(100);
    // Switching the toggle on snaps the present position at once, without waiting for the bar to
    // move: 100 is nearest to 90.
    dialog->snapToggle()->click();
    EXPECT_EQ(bar->value(), 90);
    EXPECT_EQ(dialog->gradient().Angle(), 270.0f);  // top to bottom
    EXPECT_EQ(stored(keys::kGradientAngle), "90");
    EXPECT_EQ(bar->singleStep(), 45);
    EXPECT_EQ(bar->pageStep(), 45);

    // Each goes to the nearest multiple of 45. 22 is 22 away from 0 and 23 from 45, so it falls to
    // 0, and 23 rises to 45. 338 goes to 360, which is kept and not wrapped to 0.
    const std::pair<int, int> snaps[] = {{22, 0}, {23, 45}, {200, 180}, {337, 315}, {338, 360}};
    for (auto [set, snapped] : snaps) {
        setPosition(set);
        EXPECT_EQ(bar->value(), snapped) << set;
        EXPECT_EQ(stored(keys::kGradientAngle), QString::number(snapped)) << set;
        expectShows(0, 0, float((360 - snapped) % 360));
    }
    // The arrows step by 45 while snapping.
    setPosition(90);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 135);

    // Off again: steps of 1, the position stays.
    dialog->snapToggle()->click();
    EXPECT_EQ(bar->value(), 135);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 1);
    setPosition(100);
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(GradientDialogTest, DraggingRedrawsThePreviewAndTheEndOfTheDragCommitsAndStores) {
    settings.write(keys::kGradientColour0, "255");
    open();
    QScrollBar* bar = dialog->directionBar();
    dialog->snapToggle()->click();
    const QImage committed = dialog->committedPicture();
    // With the thumb held, the slider position moves without the value. The value therefore stays
    // 0, and nothing is committed or stored until the release, while the preview already follows.
    bar->setSliderDown(true);
    bar->setSliderPosition(100);  // the thumb moves under the mouse
    EXPECT_EQ(dialog->preview()->image(), expected(0x0000FF, 0, 270, dialog->preview()->clientSize()))
        << "the preview shows the snapped direction";
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(dialog->committedPicture(), committed);
    EXPECT_EQ(stored(keys::kGradientAngle), "0");
    // The release turns the thumb's 100 into the value, which snapping makes 90; the direction
    // becomes 360 - 90 = 270.
    bar->setSliderDown(false);  // released
    EXPECT_EQ(bar->value(), 90);
    EXPECT_EQ(stored(keys::kGradientAngle), "90");
    expectShows(0x0000FF, 0, 270);
}

TEST_F(GradientDialogTest, ColourButtonsStartAtTheColourAndSaveAlsoWhenCancelled) {
    open();
    setPosition(45);
    colourAnswer = 0x00FF00;
    // The second colour is chosen before the first, so each button has to change its own colour
    // and leave the other alone.
    dialog->colourButton(1)->click();
    colourAnswer = 0x0000FF;
    dialog->colourButton(0)->click();
    expectShows(0x0000FF, 0x00FF00, 315);
    expectStored("255", "65280", "45");

    settings.write(keys::kGradientColour1, "junk");
    colourAnswer.reset();
    dialog->colourButton(1)->click();
    // The third start is the second colour in use, 65280, not the junk in the settings. After the
    // cancel all values are stored again, which replaces the junk.
    EXPECT_EQ(colourStarts, (std::vector<int>{0, 0, 0x00FF00}));
    expectShows(0x0000FF, 0x00FF00, 315);
    expectStored("255", "65280", "45");
}

TEST_F(GradientDialogTest, RandomizeLeavesSettingsPreviewAndPictureAlike) {
    open();
    // The numbers are used in order for the first colour, the second colour and the position.
    // Colours are scaled by 16777215, so 0.25 gives 4194303.75 and is stored as 4194304; 0.75 *
    // 360 is position 270, direction 90. Each click takes three numbers, and next() must not be
    // called on an empty queue.
    random->values = {0.5, 0.25, 0.75};
    dialog->randomizeButton()->click();
    EXPECT_EQ(random->seeds, 1);
    // 8388607.5 goes to the even 8388608.
    expectShows(8388608, 4194304, 90);
    expectStored("8388608", "4194304", "270");

    // Snapping, and a position equal to the old one is handled all the same.
    dialog->snapToggle()->click();
    random->values = {0.0, 0.999, 0.3};  // 108 snaps to 90
    dialog->randomizeButton()->click();
    // 0.999 * 16777215 is 16760437.785, rounded to 16760438.
    expectShows(0, 16760438, 270);
    expectStored("0", "16760438", "90");
    settings.write(keys::kGradientAngle, "junk");
    // 0.25 * 360 is 90, where the bar already stands, so setting it emits no change signal. The
    // junk above shows that the settings are written even so.
    random->values = {0.0, 0.999, 0.25};
    dialog->randomizeButton()->click();
    expectStored("0", "16760438", "90");
    EXPECT_EQ(random->seeds, 3);
}

TEST_F(GradientDialogTest, OkEscapeAndTheCloseBoxHideItAndItKeepsItsState) {
    colourAnswer = 0x123456;
    open();
    dialog->colourButton(0)->click();
    dialog->snapToggle()->click();
    setPosition(135);
    settings.write(keys::kGradientColour0, "0");  // not read again

    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    dialog->show();
    // close() returns false because the close event is refused, yet the dialog is hidden.
    EXPECT_FALSE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    EXPECT_EQ(dialog->directionBar()->value(), 135);
    EXPECT_TRUE(dialog->snapToggle()->isChecked());
    // The first colour is still the chosen one although the setting now says 0, since showing the
    // dialog again reads nothing. Position 135 gives 360 - 135 = 225.
    expectShows(0x123456, 0, 225);

    dialog->applyToButton()->click();
    EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace tintara::gradient
