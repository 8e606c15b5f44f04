/*
 * Builds in memory the pictures, movies and action scripts that fuzzing starts from. The tag movie
 * first defines its characters under fixed ids and then places them by those ids over two frames;
 * it is written for three versions, each plain and compressed. The scripts are stack code put
 * together instruction by instruction, and each is both a seed of its own and the content of a
 * one-frame movie. For a call, the arguments are pushed last one first, then their count, then the
 * function's name, or the object and the method's name.
 */
#include "seed_movies.h"

#include <QBuffer>
#include <QImage>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/movie_builders.h"

namespace tintara::fuzz {

namespace {

namespace swf = movie::swf;
using swf::Assembler;

std::vector<std::uint8_t> encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing. The buffer only points to bytes, so
    // bytes is declared before it and outlives it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

QImage testPicture(int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Red grows with x, green with y, and blue is x XOR y. With alpha, the value wraps: x = 6
    // gives 240, x = 7 gives 280 & 0xFF = 24, and column 0 is fully transparent.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF, alpha ? (x * 40) & 0xFF : 255));
    return image;
}

// A minimal GIF: 2 x 2 pixels, a two-colour table, LZW data of four pixels.
std::vector<std::uint8_t> tinyGif() {
    return {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, ',', 0, 0, 0, 0, 2,
            0, 2, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
}

// Bitmaps of each kind, shapes, a sprite with a script and clip events, a mask, filters,
// a blend mode, a button, a morph shape and an edit text field.
std::vector<std::uint8_t> everyTagMovie(bool compressed, std::uint8_t version) {
    swf::MovieWriter w({.version = version, .stage = {0, 1600, 0, 1200}, .frameRate = 12, .compressed = compressed});
    w.backgroundColor({10, 20, 30, 255});
    std::vector<std::uint8_t> rgba;
    // Sixteen pixels of four bytes fill the 4 by 4 bitmap; red runs from 0 to 240 and alpha from
    // 128 to 143.
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 16), 0, 255, std::uint8_t(128 + i)});
    w.defineBitmapRgba(1, 4, 4, rgba);
    w.defineBitmapRgb(2, 2, 2, std::vector<std::uint8_t>(12, 0x80));
    w.defineBitsJpeg2(6, encoded(testPicture(8, 8, false), "JPG"));
    // JPEG data carries no alpha, so it goes in separately, one byte for each of the 4 x 4 pixels.
    w.defineBitsJpeg3(7, encoded(testPicture(4, 4, false), "JPG"), std::vector<std::uint8_t>(16, 0x7F));
    w.defineBitmapColorMapped(8, 3, 2, {{255, 0, 0, 255}, {0, 255, 0, 128}}, std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1},
                              true);
    w.defineShape(3, tintara::testing::shapeWithEveryFill());
    swf::Shape picture = swf::rectangleShape({0, 160, 0, 160}, {0, 0, 0, 255});
    // Replaces the solid fill of the rectangle with bitmap 6, defined above. A scale of 20 makes
    // each picture pixel 20 twips wide, so its 8 pixels cover the rectangle's 160 twips exactly.
    picture.fillStyles = {swf::bitmapFill(6, {.a = 20, .d = 20})};
    w.defineShape(4, picture);

    swf::MorphShapeCharacter morph;
    morph.id = 9;
    morph.startBounds = morph.startEdgeBounds = {0, 200, 0, 200};
    morph.endBounds = morph.endEdgeBounds = {0, 400, 0, 100};
    morph.startFills = {swf::solidFill({255, 0, 0, 255})};
    morph.endFills = {swf::solidFill({0, 0, 255, 128})};
    // Both outlines come from the same helper, so each start edge has an end edge to blend into;
    // edge lists of different lengths could not be paired.
    morph.startEdges = swf::rectangleRecords({0, 200, 0, 200}, 1);
    morph.endEdges = swf::rectangleRecords({0, 400, 0, 100}, 1);
    w.defineMorphShape(morph);

    w.defineSprite(5, [](swf::SpriteWriter& s) {
        // The depth comes first and the character id second; remove below therefore takes depth 1,
        // not a character.
        s.place(swf::placement(1, 3));
        s.doAction(Assembler().Push("_x").Push(5).SetVariable());
        s.frameLabel("second");
        s.showFrame();
        s.remove(1);
        s.place(swf::placement(2, 4));
        s.showFrame();
    });

    swf::ButtonCharacter button;
    button.id = 10;
    button.version = 2;
    button.records = {{.up = true, .over = true, .down = true, .hitTest = true, .characterId = 3, .depth = 1}};
    button.actions = {{.conditions = 0x0008, .actions = Assembler().Push("pressed").Trace().bytes()}};
    w.defineButton(button);

    swf::EditTextCharacter text;
    text.id = 11;
    text.bounds = {0, 1000, 0, 400};
    text.html = text.multiline = text.wordWrap = true;
    text.variableName = "message";
    text.initialText = "<p align='center'><b>bold</b> <font color='#ff0000'>red</font></p>";
    w.defineEditText(text);

    swf::PlaceObject mask = swf::placement(1, 3);
    // The mask sits at depth 1 and clips up to depth 3, so it covers the clip at depth 2 but not
    // the tinted shape at depth 4.
    mask.clipDepth = 3;
    w.place(mask);
    swf::PlaceObject clip = swf::placement(2, 5);
    clip.version = 3;
    clip.name = "clip";
    clip.matrix = swf::Matrix{.a = 1.5, .d = 0.5, .tx = 200, .ty = 100};
    // Blend modes and filters came with SWF 8, so the version 5 and 6 movies are written without
    // them.
    if (version >= 8) {
        clip.blendMode = swf::BlendMode::Multiply;
        clip.filters = std::vector<swf::Filter>{swf::BlurFilter{}, swf::GlowFilter{}, swf::DropShadowFilter{}};
    }
    clip.clipActions = {{.events = swf::clip_event::EnterFrame, .actions = Assembler().Push("_rotation").Push(10).SetVariable().bytes()}};
    w.place(clip);
    swf::PlaceObject tinted = swf::placement(4, 4);
    tinted.colorTransform = swf::ColorTransform{128, 256, 256, 200, 10, 0, 0, 0};
    w.place(tinted);
    w.place(swf::placement(5, 9));
    w.place(swf::placement(6, 10));
    swf::PlaceObject field = swf::placement(7, 11);
    field.name = "field";
    w.place(field);
    w.doAction(Assembler().Push("clip").GetVariable().Push("_alpha").Push(50).SetMember().Push("hi").Trace());
    w.showFrame();
    // With move set and no character given, this changes what already stands at depth 5, the morph
    // shape of frame one. A ratio of 30000 out of 65535 shows it a little under halfway.
    swf::PlaceObject morphed;
    morphed.depth = 5;
    morphed.move = true;
    morphed.ratio = 30000;
    w.place(morphed);
    // GotoFrame counts from 0, so the second frame sends the playhead back to the first.
    w.doAction(Assembler().GotoFrame(0));
    w.showFrame();
    return w.finish();
}

}  // namespace

// The sizes reach row and block edges: nine JPEG rows need a second row of 8 x 8 blocks, and five
// BMP pixels of 24 bits take 15 bytes, padded to 16.
std::vector<Seed> seedPictures() {
    return {
        {"picture.png", encoded(testPicture(9, 7, true), "PNG")},
        {"picture.jpg", encoded(testPicture(16, 9, false), "JPG")},
        {"picture.bmp", encoded(testPicture(5, 3, false), "BMP")},
        {"picture.gif", tinyGif()},
    };
}

std::vector<Seed> seedMovies() {
    std::vector<Seed> out;
    for (std::uint8_t version : {5, 6, 8}) {
        // std::to_string receives the version as an int, so the name holds the digit, as in
        // tags-v5.swf, and not a character code.
        out.push_back({"tags-v" + std::to_string(version) + ".swf", everyTagMovie(false, version)});
        out.push_back({"tags-v" + std::to_string(version) + "-compressed.swf", everyTagMovie(true, version)});
    }
    for (const auto& [name, script] : seedScripts()) {
        // The scripts need a version of at least 7, as they use try and DefineFunction2.
        swf::MovieWriter w({.version = 8});
        w.doAction(script);
        w.showFrame();
        out.push_back({"script-" + name + ".swf", w.finish()});
    }
    return out;
}

std::vector<Seed> seedScripts() {
    std::vector<Seed> out;
    // The bytes are taken when add runs, so a script must be complete, with its labels set, before
    // it is added.
    auto add = [&](const std::string& name, const Assembler& a) { out.push_back({name, a.bytes()}); };

    Assembler loop;  // for (i = 0; i < 10; i++) s = s + i;
    loop.Push("i", 0).SetVariable().label("top");
    // The first "s" stays on the stack as the name SetVariable stores to, while GetVariable uses
    // up the second. The test stands after the body, which runs ten times, for i from 0 to 9.
    loop.Push("s", "s").GetVariable().Push("i").GetVariable().Add2().SetVariable();
    loop.Push("i", "i").GetVariable().Increment().SetVariable();
    loop.Push("i").GetVariable().Push(10).Less2().If("top");
    loop.Push("s").GetVariable().Trace();
    add("loop", loop);

    Assembler strings;
    // The joined text "ab" has two characters, so extracting from index 3 starts past its end.
    strings.Push("a").Push("b").StringAdd().Push(3).Push(1).StringExtract().Trace();
    strings.Push(",", 1, "x,y,z").Push("split").CallMethod().Trace();
    // Calls "hello".substr(0, 2): the 2 nearest the object is the argument count, and the
    // arguments below it are taken from the top, 0 before 2.
    strings.Push(2, 0, 2, "hello").Push("substr").CallMethod().Trace();
    add("strings", strings);

    Assembler arrays;  // a = [3, 1, 2]; a.sort(); trace(a.join("-")); a.length = 5;
    arrays.Push("a", 2, 1, 3, 3).InitArray().SetVariable();
    arrays.Push(0, "a").GetVariable().Push("sort").CallMethod().Pop();
    arrays.Push("-", 1, "a").GetVariable().Push("join").CallMethod().Trace();
    arrays.Push("a").GetVariable().Push("length", 5).SetMember();
    // InitObject takes one pair and makes {o: 2}. Enumerate2 replaces it with null and the name
    // "o", so four pops clear these two and the "k" and 1 beneath.
    arrays.Push("k", 1, "o", 2, 1).InitObject().Enumerate2().Pop().Pop().Pop().Pop();
    add("arrays", arrays);

    Assembler functions;  // function f(n) { return n < 2 ? n : f(n - 1) + f(n - 2); } trace(f(10));
    functions.DefineFunction("f", {"n"}, [](Assembler& b) {
        b.Push("n").GetVariable().Push(2).Less2().Not().If("recurse");
        b.Push("n").GetVariable().Return();
        b.label("recurse");
        // The first result waits on the stack during the second call, and Add2 joins them: f(2) is
        // f(1) + f(0) = 1.
        b.Push("n").GetVariable().Push(1).Subtract().Push(1, "f").CallFunction();
        b.Push("n").GetVariable().Push(2).Subtract().Push(1, "f").CallFunction().Add2().Return();
    });
    functions.Push(10, 1, "f").CallFunction().Trace();
    // The preloaded this and arguments take registers 1 and 2 in that order, so x is put in 3 to
    // keep clear of them. g(4) returns 4 plus the argument count 1, that is 5.
    functions.DefineFunction2({.name = "g", .flags = swf::fn2::PreloadThis | swf::fn2::PreloadArguments,
                               .params = {{3, "x"}}},
                              [](Assembler& b) { b.Push(swf::reg(3)).Push(swf::reg(2)).Push("length").GetMember().Add2().Return(); });
    functions.Push(4, 1, "g").CallFunction().Trace();
    add("functions", functions);

    Assembler exceptions;
    exceptions.Try({.body = [](Assembler& b) { b.Push("thrown").Throw(); },
                    .catchIn = std::string("e"),
                    .catchBody = [](Assembler& b) { b.Push("e").GetVariable().Trace(); },
                    .finallyBody = [](Assembler& b) { b.Push("finally").Trace(); }});
    exceptions.Push("o", 0, "Object").NewObject().SetVariable();
    exceptions.Push("o").GetVariable().With([](Assembler& b) { b.Push("p", 1).SetVariable(); });
    add("exceptions", exceptions);

    Assembler clips;  // the stage's clip moved, duplicated, a clip drawn into, a goto
    // The movies that seedMovies wraps around the scripts place no characters, so "mc" and "tf"
    // name nothing there and these actions run on missing targets.
    clips.Push("mc").GetVariable().Push("_x", 30).SetMember();
    clips.Push("copy", 5, "mc").TargetPath().Pop();
    clips.Push("mc").Push("copy").Push(5).CloneSprite();
    clips.Push(7, "drawn", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop();
    clips.Push(100, 100, 2, "drawn").GetVariable().Push("lineTo").CallMethod().Pop();
    clips.Push(2).GotoFrame2(true);
    clips.SetTarget("mc").Stop().SetTarget("");
    clips.Push("tf").GetVariable().Push("htmlText", "<b>x</b>").SetMember();
    clips.Push("v", "set").SetVariable();
    add("clips", clips);

    Assembler builtins;  // Math, Date, Number, XML and an interval
    builtins.Push(2, 1, "Math").GetVariable().Push("sqrt").CallMethod().Trace();
    builtins.Push(0, "Date").NewObject().Push("getTime").GetMember().Pop();
    builtins.Push(16, 1, 255, "Number").NewObject().Push("toString").CallMethod().Trace();
    builtins.Push("<a b='1'><c/>text</a>", 1, "XML").NewObject().Push("firstChild").GetMember().Trace();
    builtins.DefineFunction("tick", {}, [](Assembler& b) { b.Push("tick").Trace(); });
    // GetVariable turns the name into the function before the count is pushed, giving
    // setInterval(tick, 10).
    builtins.Push(10, "tick").GetVariable().Push(2, "setInterval").CallFunction().Pop();
    builtins.Push(8, 8, 2, "flash.display.BitmapData").Pop().Pop().Pop().Pop();
    add("builtins", builtins);

    Assembler classes;  // a class with a prototype method, new, instanceof, addProperty
    classes.DefineFunction("C", {}, [](Assembler& b) { b.Push("this").GetVariable().Push("v", 1).SetMember(); });
    // The prototype and the name "m" wait on the stack beneath the function defined next, and
    // SetMember then takes all three.
    classes.Push("C").GetVariable().Push("prototype").GetMember().Push("m");
    classes.DefineFunction("", {}, [](Assembler& b) { b.Push("this").GetVariable().Push("v").GetMember().Return(); });
    classes.SetMember();
    // The constructor sets v to 1, so c.m() traces 1, and the instanceof test that follows holds.
    classes.Push("c", 0, "C").NewObject().SetVariable();
    classes.Push(0, "c").GetVariable().Push("m").CallMethod().Trace();
    classes.Push("c").GetVariable().Push("C").GetVariable().InstanceOf().Trace();
    add("classes", classes);
    return out;
}

}  // namespace tintara::fuzz
