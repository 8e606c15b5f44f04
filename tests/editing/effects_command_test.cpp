// "Effects..." on the main window: the effects dialog over the main player,
// holding the window, or "Failed to work." when it has nothing to show.
#include "editing_fixture.h"

#include <QScrollBar>

#include "editing/effects_command.h"
#include "editing/held_dialogs.h"
#include "editing/part_history.h"
#include "effects/effects_dialog.h"
#include "effects/effects_movie_bytes.h"
#include "effects/shaded_template.h"
#include "support/failure_lines.h"

namespace tintara::editing::testing {
namespace {

using effects::Effect;

// Drives the effects dialog through the main window's button, with a shaded template on level 0 of
// the real player and the effects movie on level 100. The bars take their values from the movies
// at each opening, and each release of a bar becomes a step in the window's history. The tests
// compare the bars, the effects movie's current frame and the history with one another, and check
// that the window is held only while the dialog is up. Without anything readable, the command must
// report a failure and leave the window free.
class EffectsCommandTest : public EditingTest {
protected:
    // A template on level 0 and, as every template load gives, the effects movie over it.
    void load(std::optional<std::int16_t> shadingAlpha, bool withEffects) {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(play(effects::testing::shadedTemplate(shadingAlpha)));
        if (withEffects) {
            const QString path = work.filePath(QStringLiteral("KOVAEffects.swf"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const auto& bytes = effects::effectsMovieBytes();
            file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
            // Closing the file writes out what is still buffered, so the player loads the whole
            // movie.
            file.close();
            ASSERT_TRUE(window.mainPlayer().loadMovie(100, path));
        }
    }
    void clickEffects() { window.secondRowButton(1)->click(); }
    // Null until the dialog is first made, so tests check it after the first click.
    effects::EffectsDialog* form5() { return window.effects().dialog(); }
};

TEST_F(EffectsCommandTest, EachReleaseOfABarIsOneStepOfTheHistory) {
    load(128, true);
    window.show();
    clickEffects();
    ASSERT_NE(form5(), nullptr);
    QScrollBar* brightness = form5()->bar(Effect::Brightness);
    const int before = brightness->value();
    const std::optional<QString> frameBefore = variable("_level100.addeffect._currentframe");
    // Two clicks on the bar's right arrow: two steps.
    const QPoint arrow(brightness->width() - 3, brightness->height() / 2);
    // Real clicks are used because a step belongs to the release of the bar. The point lies 3
    // pixels inside the right edge, on the arrow, where each click adds 1.
    for (int i = 0; i < 2; ++i) QTest::mouseClick(brightness, Qt::LeftButton, {}, arrow);
    ASSERT_EQ(brightness->value(), before + 2);
    form5()->okButton()->click();
    EXPECT_EQ(window.history().size(), 2);
    window.history().undo();
    window.history().undo();
    EXPECT_EQ(variable("_level100.addeffect._currentframe"), frameBefore);
    EXPECT_FALSE(window.pictureChanged()) << "effects never ask to save";
    window.history().redo();
    EXPECT_FALSE(window.pictureChanged());
    clickEffects();  // the bars are read afresh
    // Two steps up, two undone and one redone leave the value one above the start. The bar pointer
    // is still good because the dialog is kept between uses.
    EXPECT_EQ(brightness->value(), before + 1);
}

TEST_F(EffectsCommandTest, ShowsTheDialogHoldingTheWindowAndNeverMarksThePictureChanged) {
    load(128, true);
    window.show();
    EXPECT_TRUE(window.secondRowButton(1)->isEnabled());
    clickEffects();
    ASSERT_NE(form5(), nullptr);
    EXPECT_TRUE(form5()->isVisible());
    EXPECT_EQ(form5()->parentWidget(), &window);
    EXPECT_FALSE(window.isEnabled()) << "held while the dialog is up";
    EXPECT_TRUE(platform.messages.empty());
    // Every bar is moved and then reset, so the check below covers both ways of changing an
    // effect.
    for (Effect e : effects::kEffects) form5()->bar(e)->setValue(5);
    form5()->resetButton()->click();
    EXPECT_FALSE(window.pictureChanged()) << "closing and \"Templates...\" ask nothing for effects";
    form5()->okButton()->click();
    EXPECT_TRUE(window.isEnabled());

    // The same dialog, read afresh, at the next use.
    effects::EffectsDialog* first = form5();
    // Moves the effects movie behind the closed dialog's back. Frame 12 must then show as 12 on
    // the brightness bar, which proves that the values are not kept from the last use.
    window.mainPlayer().tGotoFrame(QStringLiteral("_level100.addeffect"), 12);
    clickEffects();
    EXPECT_EQ(form5(), first);
    EXPECT_EQ(form5()->bar(Effect::Brightness)->value(), 12);
    form5()->close();
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(EffectsCommandTest, NothingReadableFailsToWork) {
    // Neither a shading alpha nor the effects movie is there, so no bar has a value to read.
    load(std::nullopt, false);
    window.show();
    const QStringList failures = tintara::testing::failureLinesOf([&] { clickEffects(); });
    EXPECT_EQ(failures, QStringList("opening the effects: no effect value could be read from the effects movie"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Failed to work.");
    EXPECT_EQ(platform.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(platform.messages[0].buttons, platform::MessageButtons::Ok);
    // The dialog object exists even after the failure; it just must not be visible.
    EXPECT_FALSE(form5()->isVisible());
    EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace tintara::editing::testing
