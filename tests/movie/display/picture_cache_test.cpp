// Pictures kept between frames (offscreen layers, the frame after the parts
// that stayed the same) must never outlive a change: every frame drawn by a
// player that has drawn the frames before it equals the frame drawn by a fresh
// player, whatever changed in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::movie {
namespace {

constexpr int kTwips = 20;
const QSize kSize(100, 100);

swf::Matrix at(int x, int y) { return swf::Matrix{.tx = x * kTwips, .ty = y * kTwips}; }

swf::Shape square(int side, const swf::Rgba& colour) {
    return swf::rectangleShape({0, side * kTwips, 0, side * kTwips}, colour);
}

std::vector<swf::ShapeRecord> squareEdges(int side) {
    swf::StyleChange start;
    start.moveTo = std::pair{0, 0};
    start.fill1 = 1;
    const int s = side * kTwips;
    return {start, swf::StraightEdge{s, 0}, swf::StraightEdge{0, s}, swf::StraightEdge{-s, 0},
            swf::StraightEdge{0, -s}};
}

swf::MorphShapeCharacter growingSquare(std::uint16_t id) {
    swf::MorphShapeCharacter m;
    m.id = id;
    m.startBounds = {0, 10 * kTwips, 0, 10 * kTwips};
    m.endBounds = {0, 30 * kTwips, 0, 30 * kTwips};
    m.startFills = {swf::solidFill({200, 0, 200, 255})};
    m.endFills = {swf::solidFill({0, 200, 200, 255})};
    m.startEdges = squareEdges(10);
    m.endEdges = squareEdges(30);
    return m;
}

swf::PlaceObject moved(std::uint16_t depth) {
    swf::PlaceObject p;
    p.version = 3;
    p.depth = depth;
    p.move = true;
    return p;
}

std::vector<swf::Filter> blur(double amount) {
    swf::BlurFilter b;
    b.blurX = b.blurY = amount;
    b.passes = 2;
    return {b};
}

// One change every other frame; the frames between change nothing, so that
// the kept pictures are used.
std::vector<std::uint8_t> changingMovie() {
    swf::MovieWriter w(swf::MovieOptions{.stage = {0, kSize.width() * kTwips, 0, kSize.height() * kTwips}});
    w.defineShape(1, square(30, {255, 0, 0, 255}));
    w.defineShape(2, square(20, {0, 160, 0, 200}));
    w.defineShape(3, square(25, {0, 0, 255, 255}));
    w.defineMorphShape(growingSquare(4));
    swf::EditTextCharacter text;
    text.id = 5;
    text.bounds = {0, 60 * kTwips, 0, 20 * kTwips};
    text.textColor = swf::Rgba{0, 0, 0, 255};
    text.fontHeight = 12 * kTwips;
    text.variableName = "label";
    text.initialText = "one";
    text.border = true;
    w.defineEditText(text);
    w.defineSprite(12, [](swf::SpriteWriter& s) { s.place(swf::placement(1, 2)).showFrame(); });
    w.defineSprite(10, [](swf::SpriteWriter& s) {  // filtered as a whole
        swf::PlaceObject inner = swf::placement(1, 12);
        inner.name = "inner";
        inner.matrix = at(5, 5);
        s.place(inner);
        s.place(swf::placement(2, 3));
        s.showFrame();
    });
    w.defineSprite(11, [](swf::SpriteWriter& s) {  // its child moves every frame
        s.place(swf::placement(1, 2));
        s.showFrame();
        swf::PlaceObject p = moved(1);
        p.matrix = at(4, 0);
        s.place(p).showFrame();
    });

    swf::PlaceObject first = swf::placement(1, 1);
    first.matrix = at(5, 5);
    w.place(first);
    swf::PlaceObject blurred = swf::placement(2, 10);
    blurred.version = 3;
    blurred.name = "blurred";
    blurred.matrix = at(40, 10);
    blurred.filters = blur(4);
    w.place(blurred);
    swf::PlaceObject second = swf::placement(3, 2);
    second.matrix = at(20, 20);  // over the first: blend modes show
    w.place(second);
    swf::PlaceObject morph = swf::placement(4, 4);
    morph.ratio = 0;
    morph.matrix = at(5, 60);
    w.place(morph);
    swf::PlaceObject label = swf::placement(5, 5);
    label.name = "field";
    label.matrix = at(30, 80);
    w.place(label);
    w.showFrame().showFrame();

    auto change = [&](const std::function<void()>& what) {
        what();
        w.showFrame().showFrame();
    };
    change([&] {  // a matrix
        swf::PlaceObject p = moved(3);
        p.matrix = at(25, 15);
        w.place(p);
    });
    change([&] {  // a colour transform
        swf::PlaceObject p = moved(3);
        p.colorTransform = swf::ColorTransform{.rMul = 128, .gMul = 300, .bMul = 256, .aMul = 256};
        w.place(p);
    });
    change([&] {  // a filter's amount
        swf::PlaceObject p = moved(2);
        p.filters = blur(8);
        w.place(p);
    });
    change([&] {  // an object added to the display list
        swf::PlaceObject p = swf::placement(6, 3);
        p.matrix = at(70, 5);
        w.place(p);
    });
    change([&] { w.remove(6); });  // and taken off it
    change([&] {  // a blend mode
        swf::PlaceObject p = moved(3);
        p.blendMode = swf::BlendMode::Multiply;
        w.place(p);
    });
    change([&] {  // a morph's ratio
        swf::PlaceObject p = moved(4);
        p.ratio = 40000;
        w.place(p);
    });
    change([&] {  // a text field's text and colours
        swf::Assembler a;
        a.Push("label", "two words").SetVariable();
        a.Push("field").GetVariable().Push("background", true).SetMember();
        a.Push("field").GetVariable().Push("backgroundColor", 0x00ff00).SetMember();
        w.doAction(a);
    });
    // Something inside the filtered sprite, while its filter changes every
    // frame (so that its picture before the filter is kept).
    swf::PlaceObject reblurred = moved(2);
    reblurred.filters = blur(6);
    w.place(reblurred).showFrame();
    reblurred.filters = blur(5);
    w.place(reblurred);
    swf::Assembler inner;
    inner.Push("blurred").GetVariable().Push("inner").GetMember().Push("_x", 2).SetMember();  // bounds kept
    w.doAction(inner).showFrame().showFrame();
    change([&] {  // visibility
        swf::PlaceObject p = moved(1);
        p.visible = false;
        w.place(p);
    });
    change([&] {  // the bottom object, under everything kept
        swf::PlaceObject p = moved(1);
        p.visible = true;
        p.matrix = at(8, 8);
        w.place(p);
    });
    change([&] {  // a sprite whose child moves every frame, on top
        swf::PlaceObject p = swf::placement(7, 11);
        p.matrix = at(60, 70);
        w.place(p);
    });
    return w.finish();
}

QImage frameFromFreshPlayer(const std::vector<std::uint8_t>& movie, int frame) {
    Player fresh(std::filesystem::temp_directory_path());
    EXPECT_TRUE(fresh.loadMovieBytes(0, movie));
    for (int n = 1; n < frame; ++n) fresh.advanceFrame();
    return fresh.render(kSize);
}

TEST(PictureCache, EveryFrameEqualsTheSameFrameDrawnAfresh) {
    const auto movie = changingMovie();
    Player player(std::filesystem::temp_directory_path());
    ASSERT_TRUE(player.loadMovieBytes(0, movie));
    QImage previous;
    int changedFrames = 0;
    for (int frame = 1; frame <= 31; ++frame) {
        if (frame > 1) player.advanceFrame();
        const QImage drawn = player.render(kSize);
        ASSERT_EQ(drawn, frameFromFreshPlayer(movie, frame)) << "frame " << frame;
        if (!previous.isNull() && drawn != previous) ++changedFrames;
        previous = drawn;
    }
    // The movie's changes show: the comparison above is not of blank frames.
    EXPECT_GE(changedFrames, 16);
}

TEST(PictureCache, AnotherSizeOrBackgroundIsDrawnAfresh) {
    const auto movie = changingMovie();
    Player player(std::filesystem::temp_directory_path());
    ASSERT_TRUE(player.loadMovieBytes(0, movie));
    player.render(kSize);
    player.render(kSize);
    const QImage larger = player.render(QSize(150, 150));
    Player fresh(std::filesystem::temp_directory_path());
    ASSERT_TRUE(fresh.loadMovieBytes(0, movie));
    EXPECT_EQ(larger, fresh.render(QSize(150, 150)));
    player.setBackgroundOverride(QColor(10, 20, 30));
    fresh.setBackgroundOverride(QColor(10, 20, 30));
    EXPECT_EQ(player.render(QSize(150, 150)), fresh.render(QSize(150, 150)));
}

}  // namespace
}  // namespace tintara::movie
