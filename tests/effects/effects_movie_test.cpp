// The effects movie on level 100 over a template-like movie on level 0: the
// three strips and the two blurs, seen in the rendered picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "effects/effects_movie_bytes.h"
#include "effects/shaded_template.h"
#include "movie/player.h"
#include "movie/swf/reader.h"
#include "movie/swf/writer.h"

namespace swf = tintara::movie::swf;
using tintara::movie::Player;

namespace {

using namespace tintara::effects::testing;

// Runs the effects movie in a bare Player, without widget or dialog, and judges it mostly by
// rendered pixels. Layers loads a generated template on level 0 and the effects movie on level
// 100, then advances one frame. A test moves a strip or sets a blur variable, lets another frame
// run and compares sample points with the template's two colours. When shading is asked for, the
// clip gets a multiplier of 256, which is full alpha.
std::vector<std::uint8_t> levelZeroMovie(bool withShading) {
    return shadedTemplate(withShading ? std::optional<std::int16_t>(256) : std::nullopt);
}

struct Layers {
    QTemporaryDir dir;
    Player player{dir.path().toStdString()};
    std::vector<std::string> traces;

    explicit Layers(bool withShading = false) {
        // Set before the loads, so that lines traced while the movies load are collected too. The
        // handler keeps this, so the object has to stay where it was built.
        player.setTraceHandler([this](std::string_view line) { traces.emplace_back(line); });
        EXPECT_TRUE(player.loadMovieBytes(0, levelZeroMovie(withShading))) << player.lastError();
        EXPECT_TRUE(player.loadMovieBytes(100, tintara::effects::effectsMovieBytes())) << player.lastError();
        player.setScaleMode(tintara::movie::ScaleMode::ExactFit);
        player.advanceFrame();
    }
    QImage picture() { return player.render({kSize, kSize}); }
    void stripTo(const char* strip, int frame) {
        // Frames count from 0, so 99 is the last of a strip's 100. A failed assertion leaves this
        // helper only, and the calling test goes on.
        ASSERT_TRUE(player.tGotoFrame(std::string("_level100.") + strip, frame));
        player.advanceFrame();
    }
};

// Spreads frames 0 to 99 over 0 to 255, rounding to the nearest: 40 gives 103.03 and so 103, 99
// gives exactly 255.
int grey(int k) { return int(std::floor(k * 255.0 / 99 + 0.5)); }

QColor map(QColor c, int (*f)(int)) { return QColor(f(c.red()), f(c.green()), f(c.blue())); }

TEST(EffectsMovie, DeclaresTheNamesTheProgramAddresses) {
    auto movie = swf::readMovie(tintara::effects::effectsMovieBytes());
    EXPECT_EQ(movie->header.version, 8);
    EXPECT_EQ(movie->header.frameRate, 120);
    EXPECT_EQ(movie->header.widthPixels(), 550);
    EXPECT_EQ(movie->header.heightPixels(), 400);
    Layers l;
    for (const char* strip : {"differenceeffect", "addeffect", "subtracteffect"}) {
        EXPECT_EQ(l.player.tCurrentFrame(std::string("_level100.") + strip), 0) << strip;
        EXPECT_EQ(l.player.getVariable(std::string("_level100.") + strip + "._totalframes"), "100") << strip;
    }
    EXPECT_EQ(l.player.getVariable("_level100.blureffect"), "0");
    EXPECT_EQ(l.player.getVariable("_level100.blurshadingeffect"), "0");
}

TEST(EffectsMovie, StripsOnFrameZeroChangeNothing) {
    Layers l;
    // The grey of frame 0 is black, and a difference, sum or subtraction with black leaves a
    // colour as it is.
    const QImage p = l.picture();
    EXPECT_EQ(p.pixelColor(25, 50), kLeft);
    EXPECT_EQ(p.pixelColor(75, 50), kRight);
}

TEST(EffectsMovie, EachStripBlendsItsGreyOverTheTemplate) {
    struct Case {
        const char* strip;
        int frame;
        int (*expect)(int);
    };
    // Static, so that the lambdas below can use it without capturing: only a lambda without
    // captures converts to the plain function pointer in Case.
    static int g40 = grey(40);
    const Case cases[] = {
        {"differenceeffect", 99, [](int c) { return 255 - c; }},
        {"addeffect", 40, [](int c) { return std::min(255, c + g40); }},
        {"addeffect", 99, [](int) { return 255; }},
        {"subtracteffect", 99, [](int) { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strip) + " frame " + std::to_string(c.frame));
        // New layers for each case, so a strip moved in one case does not act on the next.
        Layers l;
        l.stripTo(c.strip, c.frame);
        const QImage p = l.picture();
        EXPECT_EQ(p.pixelColor(25, 50), map(kLeft, c.expect));
        EXPECT_EQ(p.pixelColor(75, 50), map(kRight, c.expect));
    }
}

// How far a sharp vertical edge at x = 50 has spread: the pixels beside it
// take colours between the two halves.
bool edgeBlurred(const QImage& p, int y) { return p.pixelColor(48, y) != kLeft && p.pixelColor(52, y) != kRight; }

TEST(EffectsMovie, BlurEffectBlursLevelZero) {
    Layers l;
    EXPECT_FALSE(edgeBlurred(l.picture(), 50));
    ASSERT_TRUE(l.player.setVariable("_level100.blureffect", "10"));
    // Setting the variable does not change the picture by itself; the effects movie applies it
    // when a frame runs.
    l.player.advanceFrame();
    EXPECT_TRUE(edgeBlurred(l.picture(), 50));
    // Back to 0: the filter list is cleared again.
    ASSERT_TRUE(l.player.setVariable("_level100.blureffect", "0"));
    l.player.advanceFrame();
    EXPECT_FALSE(edgeBlurred(l.picture(), 50));
}

TEST(EffectsMovie, ShadingBlurActsOnTheShadingClipOnly) {
    Layers l(true);
    ASSERT_TRUE(l.player.setVariable("_level100.blurshadingeffect", "10"));
    l.player.advanceFrame();
    const QImage p = l.picture();
    // The black square begins at 100 twips, which is 5 pixels, so this point lies on its left edge
    // and a blur mixes in the white beside it.
    EXPECT_NE(p.pixelColor(5, 10), QColor(0, 0, 0)) << "the black square inside shading is blurred";
    EXPECT_FALSE(edgeBlurred(p, 80)) << "the level-0 edge outside shading stays sharp";
}

TEST(EffectsMovie, ShadingBlurWithoutAShadingClipIsHarmless) {
    Layers l(false);
    ASSERT_TRUE(l.player.setVariable("_level100.blurshadingeffect", "10"));
    l.player.advanceFrame();
    const QImage p = l.picture();
    EXPECT_EQ(p.pixelColor(25, 50), kLeft);
    EXPECT_FALSE(edgeBlurred(p, 50));
    // The pixels would not show a script that reaches for the absent clip, so the collected trace
    // lines are searched as well.
    for (const auto& t : l.traces) EXPECT_EQ(t.find("Warning"), std::string::npos) << t;
}

}  // namespace
