// The effects dialog over a real player: a template-like movie on level 0 and
// the effects movie on level 100, the bars driven as the user drives them.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/effect_values.h"
#include "effects/effects_dialog.h"
#include "effects/effects_movie_bytes.h"
#include "effects/shaded_template.h"
#include "movie/player.h"
#include "platform/player_widget.h"

namespace tintara::effects {
namespace {

using namespace testing;

// Checks both directions between the effects dialog and a real player: ReadEffectValues() sets the
// bars from the loaded movies, and moving a bar writes to the movies at once. load() puts a
// generated template on level 0 and the effects movie on level 100. Brightness and invert are
// observed as strip frames, the blurs and the shading's alpha as variables. Tests that move bars
// read first, because the reading decides the values and which bars are enabled.
constexpr std::int16_t kAlpha35 = 90;  // 35.15625 %

class EffectsDialogTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the dialog goes before the player it was built
    // on, and the folder goes last, after the player that loaded files from it.
    QTemporaryDir dir;
    platform::PlayerWidget player;
    EffectsDialog dialog{player, 15, 15, nullptr};

    EffectsDialogTest() {
        player.setBaseFolder(dir.path());
        // ExactFit stretches the 100 x 100 stage over the whole picture, so at kSize a picture
        // pixel is a template pixel and sample points can be given in template coordinates.
        player.setScale(platform::PlayerWidget::Scale::ExactFit);
        load(kAlpha35);
    }

    QString file(const std::vector<std::uint8_t>& bytes) {
        const QString path = dir.filePath(QStringLiteral("movie%1.swf").arg(++files_));
        QFile out(path);
        // A fatal assertion cannot be used in a function that returns a value; a failed open is
        // recorded and the test goes on.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        return path;
    }
    // As a template load does: the template on level 0, the effects movie over it.
    void load(std::optional<std::int16_t> shadingAlpha, bool withEffects = true) {
        // Level 100 is loaded anew each time, so strip frames and blurs set under an earlier
        // template do not carry over. Without effects the path is empty, and the bars that depend
        // on that movie then read as unavailable. A failed assertion leaves load() only, not the
        // calling test.
        ASSERT_TRUE(player.loadMovie(0, file(shadedTemplate(shadingAlpha))));
        player.loadMovie(100, withEffects ? file(effectsMovieBytes()) : QString());
    }
    QScrollBar* bar(Effect e) { return dialog.bar(e); }
    int value(Effect e) { return bar(e)->value(); }
    // A missing variable gives "(none)" and a missing strip gives -1 in frame(), so either one
    // fails a comparison with a message instead of an exception.
    QString variable(const char* name) { return player.getVariable(QString::fromLatin1(name)).value_or("(none)"); }
    int frame(const char* strip) {
        return player.tCurrentFrame(QStringLiteral("_level100.") + QLatin1String(strip)).value_or(-1);
    }
    std::vector<bool> enabling() {
        std::vector<bool> on;
        for (Effect e : kEffects) on.push_back(bar(e)->isEnabled());
        return on;
    }
    // The next frame, when the effects movie applies the blur radii, as shown.
    QImage picture() {
        player.player().advanceFrame();
        return player.player().render({kSize, kSize});
    }

private:
    int files_ = 0;
};

TEST_F(EffectsDialogTest, LayoutFollowsTheTwips) {
    EXPECT_EQ(dialog.objectName(), "Form5");
    EXPECT_EQ(dialog.windowTitle(), "Effects...");
    EXPECT_EQ(dialog.size(), QSize(297, 209));  // 4455 x 3135 twips at 15 a pixel
    EXPECT_EQ(bar(Effect::Brightness)->geometry(), QRect(104, 16, 169, 17));
    EXPECT_EQ(bar(Effect::Blur)->parentWidget()->objectName(), "Frame1");
    EXPECT_EQ(bar(Effect::Blur)->y(), 64);
    EXPECT_EQ(bar(Effect::ShadingBlur)->parentWidget()->objectName(), "Frame2");
    EXPECT_EQ(bar(Effect::ShadingBlur)->y(), 40);
    EXPECT_EQ(dialog.okButton()->text(), "OK");
    EXPECT_TRUE(dialog.okButton()->isDefault());
    EXPECT_EQ(dialog.resetButton()->geometry(), QRect(152, 176, 137, 25));
    // Indexed by int(e). A strip has frames 0 to 99, which limits Brightness and Invert to 99;
    // Brightness reaches down to -99 because it has one strip for each sign.
    const std::pair<int, int> ranges[] = {{-99, 99}, {0, 99}, {0, 1250}, {0, 100}, {0, 100}};
    for (Effect e : kEffects) {
        EXPECT_EQ(std::pair(bar(e)->minimum(), bar(e)->maximum()), ranges[int(e)]) << int(e);
        EXPECT_EQ(bar(e)->singleStep(), 1);
        EXPECT_EQ(bar(e)->pageStep(), 1);
    }
    // Before any reading the bar shows its design value of 100, although the clip stands at 90 /
    // 256 = 35.15625 %.
    EXPECT_EQ(value(Effect::Darkness), 100);
    EXPECT_EQ(variable("/:shading._alpha").toDouble(), 35.15625) << "making the dialog writes nothing";
}

TEST_F(EffectsDialogTest, AnotherTemplateReadsNeutralWithItsOwnShadingAlpha) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    EXPECT_EQ(value(Effect::Darkness), 35) << "35.15625 read as the nearest whole number";
    // Moves every bar off neutral, so the values below can come only from the second reading. The
    // shading blur of 7 also caps Darkness at 100; the new template's 75 is under that cap, so its
    // bar stays enabled.
    for (Effect e : kEffects) bar(e)->setValue(e == Effect::Brightness ? -30 : 7);
    load(192);  // 75 %
    ASSERT_TRUE(dialog.ReadEffectValues());
    EXPECT_EQ(value(Effect::Brightness), 0);
    EXPECT_EQ(value(Effect::Invert), 0);
    EXPECT_EQ(value(Effect::Darkness), 75);
    EXPECT_EQ(value(Effect::ShadingBlur), 0);
    EXPECT_EQ(value(Effect::Blur), 0);
    EXPECT_EQ(enabling(), std::vector<bool>(5, true));
}

TEST_F(EffectsDialogTest, BrightnessPutsOneStripOnItsFrameAndReadsBack) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    struct Case {
        int brightness, add, subtract;
    };
    // The cases run on one dialog and change sign, so they also check that the strip used before
    // returns to frame 0: going from -40 to 25 must take subtracteffect from 40 back to 0.
    for (Case c : {Case{-40, 0, 40}, Case{25, 25, 0}, Case{-99, 0, 99}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.brightness);
        bar(Effect::Brightness)->setValue(c.brightness);
        EXPECT_EQ(frame("addeffect"), c.add);
        EXPECT_EQ(frame("subtracteffect"), c.subtract);
        // A second dialog on the same player knows nothing of the first one's bars, so it has to
        // rebuild the value from the strips: add 0 and subtract 40 read as -40.
        EffectsDialog fresh(player, 15, 15, nullptr);
        ASSERT_TRUE(fresh.ReadEffectValues());
        EXPECT_EQ(fresh.bar(Effect::Brightness)->value(), c.brightness);
    }
    bar(Effect::Invert)->setValue(99);
    EXPECT_EQ(frame("differenceeffect"), 99);
    bar(Effect::Blur)->setValue(12);
    EXPECT_EQ(variable("_level100.blureffect"), "12");
    bar(Effect::ShadingBlur)->setValue(4);
    EXPECT_EQ(variable("_level100.blurshadingeffect"), "4");
    bar(Effect::Darkness)->setValue(60);
    EXPECT_EQ(variable("/:shading._alpha"), "60");
}

TEST_F(EffectsDialogTest, WhatIsReadableDecidesTheEnabledBars) {
    struct Case {
        const char* what;
        std::optional<std::int16_t> shading;
        bool effects;
        bool result;
        std::vector<bool> enabled;  // Brightness, Invert, Darkness, shading Blur, Blur
    };
    // The reading succeeds when at least one of the two sources is there. The shading blur needs
    // both, since its value lives in the effects movie but acts on the template's clip, so it is
    // enabled in the first row alone.
    const Case cases[] = {
        {"both", kAlpha35, true, true, {true, true, true, true, true}},
        {"no shading clip", std::nullopt, true, true, {true, true, false, false, true}},
        {"no effects movie", kAlpha35, false, true, {false, false, true, false, false}},
        {"neither", std::nullopt, false, false, {false, false, false, false, false}},
    };
    // One dialog goes through all the rows, so enabling again is covered too: Darkness is off in
    // the second row and back on in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.shading, c.effects);
        EXPECT_EQ(dialog.ReadEffectValues(), c.result);
        EXPECT_EQ(enabling(), c.enabled);
    }
    // Without a shading clip the others still work.
    load(std::nullopt);
    ASSERT_TRUE(dialog.ReadEffectValues());
    bar(Effect::Brightness)->setValue(10);
    bar(Effect::Blur)->setValue(3);
    EXPECT_EQ(frame("addeffect"), 10);
    EXPECT_EQ(variable("_level100.blureffect"), "3");
}

TEST_F(EffectsDialogTest, ABlurredShadingCapsDarknessAt100) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    QScrollBar* darkness = bar(Effect::Darkness);
    darkness->setValue(600);
    EXPECT_EQ(variable("/:shading._alpha"), "600");
    // Leaving 0 lowers the Darkness maximum from 1250 to 100. The value follows from 600 to 100,
    // and that change is written to the clip like a movement by hand.
    bar(Effect::ShadingBlur)->setValue(1);
    EXPECT_EQ(darkness->value(), 100);
    EXPECT_EQ(darkness->maximum(), 100);
    EXPECT_EQ(variable("/:shading._alpha"), "100");
    darkness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(darkness->value(), 100) << "capped while blurred";
    bar(Effect::ShadingBlur)->setValue(0);
    EXPECT_EQ(darkness->maximum(), 1250);
    EXPECT_EQ(darkness->value(), 100) << "the old darkness is not restored";
    darkness->setValue(1250);
    EXPECT_EQ(variable("/:shading._alpha"), "1250");
}

TEST_F(EffectsDialogTest, ADarknessReadAboveTheCapDisablesBothShadingBars) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    bar(Effect::ShadingBlur)->setValue(5);
    dialog.hide();
    load(384);  // 150 %, read while the cap of the blurred shading still holds
    // 384 / 256 is 150 %, above the maximum of 100 that the blur of 5 left behind. The reading
    // still returns true, as the other bars could be read, but both shading bars are disabled.
    // Clamping to 100 instead would have changed the template's alpha.
    ASSERT_TRUE(dialog.ReadEffectValues());
    EXPECT_EQ(enabling(), (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(variable("/:shading._alpha"), "150") << "the failed read wrote nothing";
    // Its shading blur, read as 0, lifted the cap: the next opening reads it.
    ASSERT_TRUE(dialog.ReadEffectValues());
    EXPECT_EQ(enabling(), std::vector<bool>(5, true));
    EXPECT_EQ(value(Effect::Darkness), 150);
}

TEST_F(EffectsDialogTest, ResetGivesDesignValuesDisabledBarsIncluded) {
    load(std::nullopt);
    ASSERT_TRUE(dialog.ReadEffectValues());
    bar(Effect::Brightness)->setValue(-20);
    bar(Effect::Invert)->setValue(30);
    bar(Effect::Blur)->setValue(9);
    // This template has a shading clip, but no reading follows, so both shading bars stay disabled
    // from the reading above while their writes now have a target. setValue() works on a disabled
    // bar as well.
    load(kAlpha35);
    bar(Effect::Darkness)->setValue(35);  // as a reading of this template leaves it
    dialog.resetButton()->click();
    EXPECT_EQ(value(Effect::Darkness), 100);
    EXPECT_EQ(variable("/:shading._alpha"), "100") << "whatever the template's own alpha was";
    for (Effect e : {Effect::Brightness, Effect::Invert, Effect::ShadingBlur, Effect::Blur}) EXPECT_EQ(value(e), 0);
    EXPECT_EQ(frame("subtracteffect"), 0);
}

TEST_F(EffectsDialogTest, EveryMovementIsAppliedAtOnce) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    QScrollBar* blur = bar(Effect::Blur);
    // The keys act on one bar in sequence, each from where the last one left it: End 100, Left 99,
    // Home 0, PageDown 1, Right 2, Up 1. PageDown moves by 1 because the page step is 1.
    for (auto [key, expected] : {std::pair{Qt::Key_End, "100"}, {Qt::Key_Left, "99"}, {Qt::Key_Home, "0"},
                                 {Qt::Key_PageDown, "1"}, {Qt::Key_Right, "2"}, {Qt::Key_Up, "1"}}) {
        // Sending the event straight to the bar needs neither keyboard focus nor a visible dialog.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(blur, &press);
        EXPECT_EQ(variable("_level100.blureffect"), expected) << "key " << key;
    }
    blur->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(variable("_level100.blureffect"), "2") << "a click beside the thumb moves by 1";
    blur->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(variable("_level100.blureffect"), "1") << "an arrow button";
    // The value has to follow the thumb before it is released, which needs the bar's tracking to
    // be on.
    blur->setSliderDown(true);  // the thumb held
    blur->setSliderPosition(40);
    EXPECT_EQ(variable("_level100.blureffect"), "40") << "while dragging";
    blur->setSliderDown(false);
    EXPECT_EQ(variable("_level100.blureffect"), "40");
}

TEST_F(EffectsDialogTest, OkAndTheCloseBoxOnlyHide) {
    ASSERT_TRUE(dialog.ReadEffectValues());
    bar(Effect::ShadingBlur)->setValue(3);
    dialog.show();
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    EXPECT_FALSE(dialog.close()) << "the close is refused";
    EXPECT_FALSE(dialog.isVisible());
    // Hiding resets nothing: the blur of 3 and the Darkness cap that came with it are both still
    // there.
    EXPECT_EQ(value(Effect::ShadingBlur), 3);
    EXPECT_EQ(bar(Effect::Darkness)->maximum(), 100);
}

// A sample point's colour before and after, as the effects movie defines it.
TEST_F(EffectsDialogTest, EffectsChangeThePictureAsTheEffectsMovieDefines) {
    load(128);  // 50 %
    ASSERT_TRUE(dialog.ReadEffectValues());
    EXPECT_NE(picture().pixelColor(kInShadingX, kInShadingY), kLeft) << "shaded at half its alpha";
    auto each = [](QColor c, const std::function<int(int)>& f) { return QColor(f(c.red()), f(c.green()), f(c.blue())); };

    bar(Effect::Brightness)->setValue(40);
    // Frame 99 stands for the full 255, so frame 40 gives 40 * 255 / 99 = 103.03, rounded to 103.
    // kRight (10, 240, 128) then becomes (113, 255, 231) when brightened and (0, 137, 25) when
    // darkened, which meets the limit at both ends.
    const int g40 = int(std::floor(40 * 255.0 / 99 + 0.5));
    EXPECT_EQ(picture().pixelColor(75, 50), each(kRight, [&](int c) { return std::min(255, c + g40); }));
    bar(Effect::Brightness)->setValue(-40);
    EXPECT_EQ(picture().pixelColor(75, 50), each(kRight, [&](int c) { return std::max(0, c - g40); }));
    // Each effect goes back to 0 before the next one starts, so every comparison sees a single
    // effect.
    bar(Effect::Brightness)->setValue(0);

    bar(Effect::Invert)->setValue(99);
    EXPECT_EQ(picture().pixelColor(75, 50), each(kRight, [](int c) { return 255 - c; }));
    bar(Effect::Invert)->setValue(0);
    EXPECT_EQ(picture().pixelColor(75, 50), kRight);

    bar(Effect::Blur)->setValue(10);
    const QImage blurred = picture();
    // The points lie 2 pixels to either side of the edge at x = 50. Row 80 is well below the
    // shading clip, which ends at 20 pixels, so the clip has no part in the change.
    EXPECT_NE(blurred.pixelColor(48, 80), kLeft) << "the edge between the halves is blurred";
    EXPECT_NE(blurred.pixelColor(52, 80), kRight);
    bar(Effect::Blur)->setValue(0);

    bar(Effect::Darkness)->setValue(100);
    EXPECT_EQ(picture().pixelColor(kInShadingX, kInShadingY), QColor(0, 0, 0)) << "the shading's black at full alpha";
    // Alpha 0 hides the clip's white square as well as its black one, so the template's own colour
    // comes back exactly.
    bar(Effect::Darkness)->setValue(0);
    EXPECT_EQ(picture().pixelColor(kInShadingX, kInShadingY), kLeft) << "darkness 0: the template unshaded";
}

}  // namespace
}  // namespace tintara::effects
