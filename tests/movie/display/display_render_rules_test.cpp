// How the display list composes at low quality (aliased, as swfplay draws the
// conformance pictures): edit text borders, where the alpha blend mode acts, and
// the masks and scroll rectangles scripts set.
// Fixtures are writer-made movies played through the Player.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <QColor>
#include <QImage>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

constexpr int kTwips = 20;
const QSize kSize(40, 40);

swf::Rect box(int x, int y, int w, int h) { return {x * kTwips, (x + w) * kTwips, y * kTwips, (y + h) * kTwips}; }

swf::PlaceObject place(std::uint16_t depth, std::uint16_t id, std::optional<swf::BlendMode> mode = std::nullopt) {
    swf::PlaceObject p = swf::placement(depth, id);
    p.version = 3;
    p.blendMode = mode;
    return p;
}

QImage play(swf::MovieWriter& w) {
    Player player(std::filesystem::temp_directory_path());
    EXPECT_TRUE(player.loadMovieBytes(0, w.finish()));
    player.setAntialias(false);
    return player.render(kSize);
}

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

TEST(LowQualityDrawing, EditTextBorderLeavesItsBottomRightCornerOpen) {
    swf::MovieWriter w(swf::MovieOptions{.stage = box(0, 0, 40, 40)});
    swf::EditTextCharacter field;
    field.id = 1;
    field.bounds = box(10, 10, 10, 5);  // pixel edges at x = 10, 20 and y = 10, 15
    field.border = true;
    w.defineEditText(field);
    w.place(place(1, 1));
    const QImage image = play(w);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(at(image, 10, 10), black);  // top-left corner
    EXPECT_EQ(at(image, 20, 10), black);  // top-right: the top runs to x = 20
    EXPECT_EQ(at(image, 10, 15), black);  // bottom-left: the left side runs to y = 15
    EXPECT_EQ(at(image, 19, 15), black);  // the bottom stops at x = 19
    EXPECT_EQ(at(image, 20, 14), black);  // the right side stops at y = 14
    EXPECT_EQ(at(image, 20, 15), white);  // so the corner stays open
    EXPECT_EQ(at(image, 15, 12), white);  // no background
}

// A red square, and over it a sprite holding a blue square with a half-transparent
// alpha-mode square on its left half.
swf::MovieWriter alphaMovie(std::optional<swf::BlendMode> parentMode) {
    swf::MovieWriter w(swf::MovieOptions{.stage = box(0, 0, 40, 40)});
    w.defineShape(1, swf::rectangleShape(box(0, 0, 40, 40), {255, 0, 0, 255}));
    w.defineShape(2, swf::rectangleShape(box(10, 10, 20, 20), {0, 0, 255, 255}));
    w.defineShape(3, swf::rectangleShape(box(10, 10, 10, 20), {0, 0, 0, 128}));
    w.defineSprite(4, [](swf::SpriteWriter& s) {
        s.place(place(1, 2));
        s.place(place(2, 3, swf::BlendMode::Alpha));
        s.showFrame();
    });
    w.place(place(1, 1));
    w.place(place(2, 4, parentMode));
    return w;
}

TEST(LowQualityDrawing, AlphaBlendActsOnlyInsideALayer) {
    // Under a normal parent the alpha square meets the opaque stage: nothing changes.
    swf::MovieWriter plain = alphaMovie(std::nullopt);
    const QImage onStage = play(plain);
    EXPECT_EQ(at(onStage, 15, 20), qRgb(0, 0, 255));
    EXPECT_EQ(at(onStage, 25, 20), qRgb(0, 0, 255));
    EXPECT_EQ(at(onStage, 5, 5), qRgb(255, 0, 0));

    // A layer parent: the left half of its blue square keeps half its alpha, so the red shows through.
    swf::MovieWriter layered = alphaMovie(swf::BlendMode::Layer);
    const QImage inLayer = play(layered);
    const QColor mixed = QColor::fromRgb(at(inLayer, 15, 20));
    EXPECT_NEAR(mixed.red(), 127, 3);
    EXPECT_NEAR(mixed.blue(), 128, 3);
    EXPECT_EQ(at(inLayer, 25, 20), qRgb(0, 0, 255));  // outside the alpha square, untouched
    EXPECT_EQ(at(inLayer, 5, 5), qRgb(255, 0, 0));    // outside the layer
}

// Four colours on the stage.
swf::MovieWriter fourColours() {
    swf::MovieWriter w(swf::MovieOptions{.stage = box(0, 0, 40, 40)});
    const swf::Rgba colours[] = {{200, 30, 90, 255}, {10, 220, 140, 255}, {250, 250, 20, 255}, {60, 60, 250, 255}};
    for (int i = 0; i < 4; ++i) {
        w.defineShape(std::uint16_t(1 + i), swf::rectangleShape(box(20 * (i % 2), 20 * (i / 2), 20, 20), colours[i]));
        w.place(place(std::uint16_t(1 + i), std::uint16_t(1 + i)));
    }
    return w;
}

// Over the four colours a sprite in the blend mode, holding a full-stage square
// that its colour transform makes grey (0: black); optionally inside a layer.
swf::MovieWriter stripMovie(swf::BlendMode mode, int grey, bool insideLayer) {
    swf::MovieWriter w = fourColours();
    w.defineShape(5, swf::rectangleShape(box(0, 0, 40, 40), {0, 0, 255, 255}));
    w.defineSprite(6, [grey](swf::SpriteWriter& s) {
        swf::PlaceObject p = place(1, 5);
        swf::ColorTransform cx;
        cx.rMul = cx.gMul = cx.bMul = 0;
        cx.rAdd = cx.gAdd = cx.bAdd = std::int16_t(grey);
        p.colorTransform = cx;
        s.place(p);
        s.showFrame();
    });
    if (insideLayer) {
        w.defineSprite(7, [mode](swf::SpriteWriter& s) {
            s.place(place(1, 6, mode));
            s.showFrame();
        });
        w.place(place(10, 7, swf::BlendMode::Layer));
    } else {
        w.place(place(10, 6, mode));
    }
    return w;
}

TEST(LowQualityDrawing, BlackThatBlendsAwayOnTheStageLeavesItAsItIs) {
    swf::MovieWriter plain = fourColours();
    const QImage stage = play(plain);
    for (swf::BlendMode mode : {swf::BlendMode::Add, swf::BlendMode::Subtract, swf::BlendMode::Difference,
                                swf::BlendMode::Lighten, swf::BlendMode::Screen}) {
        SCOPED_TRACE(int(mode));
        swf::MovieWriter black = stripMovie(mode, 0, false);
        EXPECT_EQ(play(black), stage);
        swf::MovieWriter grey = stripMovie(mode, 64, false);
        EXPECT_NE(at(play(grey), 25, 25), at(stage, 25, 25)) << "a grey strip does change it";
    }
    swf::MovieWriter multiply = stripMovie(swf::BlendMode::Multiply, 0, false);
    EXPECT_EQ(at(play(multiply), 5, 5), qRgb(0, 0, 0)) << "multiplied by black";
    // In a transparent layer, added black is black where it covers, and the layer shows it.
    swf::MovieWriter layered = stripMovie(swf::BlendMode::Add, 0, true);
    EXPECT_EQ(at(play(layered), 5, 5), qRgb(0, 0, 0));
}

swf::PlaceObject named(std::uint16_t depth, std::uint16_t id, const char* name) {
    swf::PlaceObject p = place(depth, id);
    p.name = name;
    return p;
}

// A red square "clip" over 0..20, a sprite "m" with a square over 10..30, and a sprite
// "s" holding a blue square over 20..40; then the script.
QImage playClipped(const swf::Assembler& script) {
    swf::MovieWriter w(swf::MovieOptions{.version = 8, .stage = box(0, 0, 40, 40)});
    w.defineShape(1, swf::rectangleShape(box(0, 0, 20, 20), {255, 0, 0, 255}));
    w.defineShape(2, swf::rectangleShape(box(10, 10, 20, 20), {0, 255, 0, 255}));
    w.defineShape(3, swf::rectangleShape(box(20, 20, 20, 20), {0, 0, 255, 255}));
    for (std::uint16_t i = 1; i <= 3; ++i)
        w.defineSprite(std::uint16_t(10 + i), [i](swf::SpriteWriter& s) {
            s.place(place(1, i));
            s.showFrame();
        });
    w.place(named(1, 11, "clip"));
    w.place(named(2, 12, "m"));
    w.place(named(3, 13, "s"));
    w.doAction(script);
    w.showFrame();
    return play(w);
}

TEST(LowQualityDrawing, ScriptedMaskShowsOnlyWhereItCoversAndIsNotDrawnItself) {
    swf::Assembler a;
    a.Push("m").GetVariable().Push(1, "clip").GetVariable().Push("setMask").CallMethod().Pop();
    const QImage masked = playClipped(a);
    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    EXPECT_EQ(at(masked, 15, 15), red);   // clip under the mask
    EXPECT_EQ(at(masked, 5, 5), white);   // clip outside it
    EXPECT_EQ(at(masked, 25, 15), white); // the mask's own square is not drawn
    EXPECT_EQ(at(masked, 30, 30), blue);  // others are left alone

    // null takes the mask off: both draw again.
    a.Push(swf::null, 1, "clip").GetVariable().Push("setMask").CallMethod().Pop();
    const QImage unmasked = playClipped(a);
    EXPECT_EQ(at(unmasked, 5, 5), red);
    EXPECT_EQ(at(unmasked, 25, 15), qRgb(0, 255, 0));
}

TEST(LowQualityDrawing, ScrollRectShowsItsPartOfTheClipAtTheClipsOrigin) {
    // s.scrollRect = new flash.geom.Rectangle(25, 25, 10, 10): s's square from 25..35
    // shows at 0..10 of s (its origin is the stage's).
    swf::Assembler a;
    a.Push("s").GetVariable().Push("scrollRect");
    a.Push(10, 10, 25, 25, 4, "flash").GetVariable().Push("geom").GetMember().Push("Rectangle").NewMethod();
    a.SetMember();
    const QImage image = playClipped(a);
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
    EXPECT_EQ(at(image, 0, 0), blue);
    EXPECT_EQ(at(image, 9, 9), blue);
    EXPECT_EQ(at(image, 10, 10), qRgb(0, 255, 0));  // outside the window: the clips below
    EXPECT_EQ(at(image, 12, 5), red);
    EXPECT_EQ(at(image, 30, 30), qRgb(255, 255, 255));  // the square's own place is cut away
}

TEST(Drawing, ABitmapCachedObjectLiesOnWholePixels) {
    // A square from 10.5 to 20.5 pixels, anti-aliased: plain, its edge columns are half
    // covered; cached as a bitmap, it moves half a pixel onto the grid (10.5 rounds to 11).
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        swf::MovieWriter w(swf::MovieOptions{.version = 8, .stage = box(0, 0, 40, 40)});
        w.defineShape(1, swf::rectangleShape(swf::Rect{210, 410, 210, 410}, {0, 0, 0, 255}));
        swf::PlaceObject p = place(1, 1);
        if (cached) p.cacheAsBitmap = true;
        w.place(p);
        Player player(std::filesystem::temp_directory_path());
        ASSERT_TRUE(player.loadMovieBytes(0, w.finish()));
        const QImage image = player.render(kSize);
        const int edge = qRed(at(image, 10, 15)), inside = qRed(at(image, 11, 15)), after = qRed(at(image, 20, 15));
        EXPECT_EQ(inside, 0);
        if (cached) {
            EXPECT_EQ(edge, 255);
            EXPECT_EQ(after, 0);
            EXPECT_EQ(qRed(at(image, 21, 15)), 255);
        } else {
            EXPECT_NEAR(edge, 128, 8);
            EXPECT_NEAR(after, 128, 8);
        }
    }
}

}  // namespace
}  // namespace tintara::movie
