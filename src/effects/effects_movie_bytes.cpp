#include "effects/effects_movie_bytes.h"

#include <cmath>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::effects {

namespace swf = movie::swf;

namespace {

constexpr std::uint16_t kStripShape = 1;
constexpr std::uint16_t kStripSprite = 2;
constexpr std::uint16_t kControllerSprite = 3;
constexpr int kStripFrames = 100;

swf::Matrix scaleAndMove(double sx, double sy, std::int32_t tx, std::int32_t ty) {
    swf::Matrix m;
    m.a = sx, m.d = sy, m.tx = tx, m.ty = ty;
    return m;
}

// Opaque grey of level g: every colour channel multiplied by 0, g added.
swf::ColorTransform grey(int g) {
    swf::ColorTransform cx;
    cx.rMul = cx.gMul = cx.bMul = 0;
    cx.aMul = 256;
    cx.rAdd = cx.gAdd = cx.bAdd = std::int16_t(g);
    return cx;
}

// Frame k of a strip shows grey floor(k * 255 / 99 + 0.5).
void writeStrip(swf::SpriteWriter& s) {
    for (int k = 0; k < kStripFrames; ++k) {
        swf::PlaceObject p;
        p.depth = 1;
        p.colorTransform = grey(int(std::floor(k * 255.0 / 99 + 0.5)));
        if (k == 0) {
            p.characterId = kStripShape;
            p.matrix = scaleAndMove(1, 0.9998779296875, 5947, 4376);
        } else {
            p.move = true;
        }
        s.place(p);
        s.showFrame();
    }
}

// onClipEvent(load) { stop(); }
// onClipEvent(enterFrame) { _width = _level0._width; _height = _level0._height; }
std::vector<swf::ClipAction> stripActions() {
    swf::ClipAction load{swf::clip_event::Load, 0, swf::Assembler().Stop().bytes()};
    swf::Assembler frame;
    for (const char* size : {"_width", "_height"})
        frame.Push(size, "_level0").GetVariable().Push(size).GetMember().SetVariable();
    return {load, {swf::clip_event::EnterFrame, 0, frame.bytes()}};
}

void pushNewBlurFilter(swf::Assembler& a) {
    a.Push(0, "flash").GetVariable().Push("filters").GetMember().Push("BlurFilter").NewMethod();
}

// filter.blurX = _root.<radius>; filter.blurY = filter.blurX;
void setBlur(swf::Assembler& a, const char* filter, const char* radius) {
    a.Push(filter).GetVariable().Push("blurX", "_root").GetVariable().Push(radius).GetMember().SetMember();
    a.Push(filter).GetVariable().Push("blurY", filter).GetVariable().Push("blurX").GetMember().SetMember();
}

// target.filters = (filter.blurX <test> 0) ? [filter] : [];
void applyBlur(swf::Assembler& a, const char* filter, bool onlyWhenPositive, const char* targetPath[],
               int targetDepth) {
    const std::string clear = a.newLabel(), done = a.newLabel();
    a.Push(filter).GetVariable().Push("blurX").GetMember().Push(0);
    if (onlyWhenPositive)
        a.Greater().Not().If(clear);
    else
        a.Equals2().If(clear);
    auto pushTarget = [&] {
        a.Push(targetPath[0]).GetVariable();
        for (int i = 1; i < targetDepth; ++i) a.Push(targetPath[i]).GetMember();
    };
    pushTarget();
    a.Push("filters", filter).GetVariable().Push(1).InitArray().SetMember();
    a.Jump(done);
    a.label(clear);
    pushTarget();
    a.Push("filters", 0).InitArray().SetMember();
    a.label(done);
}

std::vector<swf::ClipAction> blurControllerActions() {
    swf::Assembler load;
    load.Push("_root").GetVariable().Push("blureffect", 0).SetMember();
    load.Push("_root").GetVariable().Push("blurshadingeffect", 0).SetMember();
    for (const char* filter : {"blur1", "blur2"}) {
        load.Push(filter);
        pushNewBlurFilter(load);
        load.SetVariable();
    }
    swf::Assembler frame;
    setBlur(frame, "blur1", "blureffect");
    setBlur(frame, "blur2", "blurshadingeffect");
    const char* root[] = {"_level0"};
    const char* shading[] = {"_level0", "shading"};
    applyBlur(frame, "blur1", true, root, 1);
    applyBlur(frame, "blur2", false, shading, 2);
    return {{swf::clip_event::Load, 0, load.bytes()}, {swf::clip_event::EnterFrame, 0, frame.bytes()}};
}

std::vector<std::uint8_t> writeEffectsMovie() {
    swf::MovieWriter w({.version = 8, .stage = {0, 11000, 0, 8000}, .frameRate = 120, .compressed = true});
    w.fileAttributes(0);
    w.backgroundColor({255, 255, 255, 255});
    w.defineShape(kStripShape, swf::rectangleShape({-5947, 5053, -4377, 3622}, {0, 0, 255, 255}, 1));
    w.defineSprite(kStripSprite, writeStrip);
    const std::pair<const char*, swf::BlendMode> strips[] = {{"differenceeffect", swf::BlendMode::Difference},
                                                             {"addeffect", swf::BlendMode::Add},
                                                             {"subtracteffect", swf::BlendMode::Subtract}};
    std::uint16_t depth = 1;
    for (auto [name, blend] : strips) {
        swf::PlaceObject p;
        p.version = 3;
        p.depth = depth;
        p.characterId = kStripSprite;
        p.name = name;
        p.blendMode = blend;
        p.matrix = scaleAndMove(1, 0.9998016357421875, 0, 0);
        p.clipActions = stripActions();
        w.place(p);
        depth += 2;
    }
    w.defineSprite(kControllerSprite, [](swf::SpriteWriter& s) { s.showFrame(); });
    swf::PlaceObject controller;
    controller.depth = 7;
    controller.characterId = kControllerSprite;
    controller.matrix = scaleAndMove(1, 1, -1300, 202);
    controller.clipActions = blurControllerActions();
    w.place(controller);
    w.showFrame();
    return w.finish();
}

}  // namespace

const std::vector<std::uint8_t>& effectsMovieBytes() {
    static const std::vector<std::uint8_t> bytes = writeEffectsMovie();
    return bytes;
}

}  // namespace tintara::effects
