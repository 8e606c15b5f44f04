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

// Where the strip below is drawn: on the stage, inside a layer, or cut by a scroll rectangle.
enum class StripPlace { Stage, InsideLayer, Scrolled };

// Over the four colours a sprite named strip in the blend mode, holding a
// full-stage square that is black either by its colour transform (which the
// renderer may leave out where it changes nothing) or by its own colour (which
// is always drawn), or grey by its colour transform.
enum class StripColour { BlackByTransform, BlackByShape, Grey };

swf::MovieWriter stripMovie(swf::BlendMode mode, StripColour colour, StripPlace where) {
    swf::MovieWriter w = fourColours();
    const bool blackShape = colour == StripColour::BlackByShape;
    w.defineShape(5, swf::rectangleShape(box(0, 0, 40, 40), blackShape ? swf::Rgba{0, 0, 0, 255} : swf::Rgba{0, 0, 255, 255}));
    w.defineSprite(6, [colour](swf::SpriteWriter& s) {
        swf::PlaceObject p = place(1, 5);
        if (colour != StripColour::BlackByShape) {
            swf::ColorTransform cx;
            cx.rMul = cx.gMul = cx.bMul = 0;
            cx.rAdd = cx.gAdd = cx.bAdd = colour == StripColour::Grey ? 64 : 0;
            p.colorTransform = cx;
        }
        s.place(p);
        s.showFrame();
    });
    swf::PlaceObject strip = place(10, 6, mode);
    strip.name = "strip";
    if (where == StripPlace::InsideLayer) {
        w.defineSprite(7, [strip](swf::SpriteWriter& s) {
            s.place(strip);
            s.showFrame();
        });
        w.place(place(10, 7, swf::BlendMode::Layer));
    } else {
        w.place(strip);
    }
    if (where == StripPlace::Scrolled) {
        // strip.scrollRect = new flash.geom.Rectangle(0, 0, 40, 40);
        w.doAction(swf::Assembler()
                       .Push("strip").GetVariable().Push("scrollRect")
                       .Push(40, 40, 0, 0, 4, "flash").GetVariable().Push("geom").GetMember().Push("Rectangle")
                       .NewMethod().SetMember());
    }
    return w;
}

QImage playStrip(swf::BlendMode mode, StripColour colour, StripPlace where) {
    swf::MovieWriter w = stripMovie(mode, colour, where);
    return play(w);
}

// Leaving out black that blends away changes no picture: the same strip black
// by its own colour, always drawn, gives the same pixels wherever it lies.
TEST(LowQualityDrawing, BlackThatBlendsAwayIsLeftOutOnlyWhereItChangesNothing) {
    for (StripPlace where : {StripPlace::Stage, StripPlace::InsideLayer, StripPlace::Scrolled}) {
        for (swf::BlendMode mode : {swf::BlendMode::Add, swf::BlendMode::Subtract, swf::BlendMode::Difference,
                                    swf::BlendMode::Lighten, swf::BlendMode::Screen, swf::BlendMode::Multiply}) {
            SCOPED_TRACE(testing::Message() << "place " << int(where) << " mode " << int(mode));
            EXPECT_EQ(playStrip(mode, StripColour::BlackByTransform, where),
                      playStrip(mode, StripColour::BlackByShape, where));
        }
    }
    // On the stage it is as if there were no strip; a grey one does change the picture.
    swf::MovieWriter plain = fourColours();
    const QImage stage = play(plain);
    EXPECT_EQ(playStrip(swf::BlendMode::Add, StripColour::BlackByTransform, StripPlace::Stage), stage);
    EXPECT_NE(at(playStrip(swf::BlendMode::Add, StripColour::Grey, StripPlace::Stage), 25, 25), at(stage, 25, 25));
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
