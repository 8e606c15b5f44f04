// Values the format cannot hold are refused, never written truncated.
#include <gtest/gtest.h>

#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace swf = tintara::movie::swf;

namespace {

// An attempt to write something that must fail. A SpriteWriter is enough as the target because it
// takes the same definition and placement calls, with no movie header to set up.
struct Refusal {
    const char* what;
    std::function<void(swf::SpriteWriter&)> write;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }
};

// Starts from a valid version 2 rectangle and lets the case spoil it, so that the refusal comes
// from the changed property and not from some other gap in the shape.
swf::Shape shapeWith(std::function<void(swf::Shape&)> change) {
    swf::Shape s = swf::rectangleShape({0, 100, 0, 100}, {1, 2, 3, 255}, 2);
    change(s);
    return s;
}

}  // namespace

class WriterRefuses : public testing::TestWithParam<Refusal> {};

// An exception of another type fails the test too, so a stray standard library error does not pass
// for a deliberate refusal.
TEST_P(WriterRefuses, WithWriterError) {
    swf::SpriteWriter w;
    EXPECT_THROW(GetParam().write(w), swf::WriterError);
}

// Several of these values would not merely lose digits but change the meaning of the stream. A
// style change with no flag set, for instance, is six zero bits, which is the end-of-shape record.
INSTANTIATE_TEST_SUITE_P(
    Unencodable, WriterRefuses,
    testing::Values(
        Refusal{"300 fills in DefineShape1",
                [](auto& w) {
                    w.defineShape(1, shapeWith([](swf::Shape& s) {
                                      // DefineShape1 counts its fills in a single byte. Later
                                      // versions can extend the count to 16 bits, so with another
                                      // version 300 fills would be no error.
                                      s.version = 1;
                                      s.fillStyles.resize(300);
                                  }));
                }},
        Refusal{"16 gradient colours",
                [](auto& w) {
                    w.defineShape(1, shapeWith([](swf::Shape& s) {
                                      swf::FillStyle f;
                                      f.type = swf::FillType::LinearGradient;
                                      // The number of gradient colours has four bits, so 15 is the
                                      // most; 16 would wrap to 0.
                                      f.gradient.records.resize(16);
                                      s.fillStyles = {f};
                                  }));
                }},
        Refusal{"a style change that changes nothing",
                [](auto& w) { w.defineShape(1, shapeWith([](swf::Shape& s) { s.records.push_back(swf::StyleChange{}); })); }},
        Refusal{"new styles in DefineShape1",
                [](auto& w) {
                    w.defineShape(1, shapeWith([](swf::Shape& s) {
                                      // New styles inside the records came with DefineShape2, so
                                      // the version has to go back to 1 for this to be refused.
                                      s.version = 1;
                                      swf::StyleChange sc;
                                      sc.hasNewStyles = true;
                                      s.records.push_back(sc);
                                  }));
                }},
        Refusal{"an edge longer than 17 bits",
                [](auto& w) {
                    // An edge's width is stored in four bits plus two, at most 17 bits with sign,
                    // or 65535 twips forwards. 70000 would need 18.
                    w.defineShape(1, shapeWith([](swf::Shape& s) { s.records.push_back(swf::StraightEdge{70000, 0}); }));
                }},
        Refusal{"shape version 5",
                [](auto& w) { w.defineShape(1, shapeWith([](swf::Shape& s) { s.version = 5; })); }},
        Refusal{"a colour transform term of 16 bits",
                [](auto& w) {
                    swf::PlaceObject p = swf::placement(1, 1);
                    // The terms' width is a four-bit number, so 15 signed bits and a value of
                    // 16383 are the limit.
                    p.colorTransform = swf::ColorTransform{.rMul = 20000};
                    w.place(p);
                }},
        Refusal{"PlaceObject2 with a blend mode",
                [](auto& w) {
                    swf::PlaceObject p = swf::placement(1, 1);
                    p.blendMode = swf::BlendMode::Add;
                    w.place(p);
                }},
        Refusal{"PlaceObject1 without a character",
                [](auto& w) {
                    swf::PlaceObject p;
                    // Version 1 has no flag to say that the character is absent; its id is a fixed
                    // part of the tag.
                    p.version = 1;
                    w.place(p);
                }},
        Refusal{"filter passes out of range",
                [](auto& w) {
                    swf::PlaceObject p = swf::placement(1, 1);
                    // Filters need version 3. Left lower, the placement could be refused for
                    // having filters at all, and the pass count would go untested.
                    p.version = 3;
                    swf::BevelFilter bevel;
                    // A bevel filter has four bits for its passes because one more flag shares the
                    // byte, so 15 is the limit.
                    bevel.passes = 16;
                    p.filters = std::vector<swf::Filter>{bevel};
                    w.place(p);
                }},
        Refusal{"convolution matrix of the wrong size",
                [](auto& w) {
                    swf::PlaceObject p = swf::placement(1, 1);
                    p.version = 3;
                    swf::ConvolutionFilter convolution;
                    // The sizes promise 3 * 3 = 9 values. A reader takes the count from them, so a
                    // shorter matrix would make it swallow the bytes that follow.
                    convolution.matrixX = convolution.matrixY = 3;  // and no matrix
                    p.filters = std::vector<swf::Filter>{convolution};
                    w.place(p);
                }},
        Refusal{"a button record in no state",
                [](auto& w) {
                    swf::ButtonCharacter b;
                    // The one record keeps its default state flags, all clear. It would begin with
                    // a zero byte, which is how a button's record list ends.
                    b.records.resize(1);
                    w.defineButton(b);
                }},
        Refusal{"RGBA pixels that do not fill the bitmap",
                [](auto& w) { w.defineBitmapRgba(1, 2, 2, std::vector<std::uint8_t>(15)); }},
        Refusal{"a tag code above 1023", [](auto& w) { w.rawTag(1024, {}); }},
        Refusal{"a font name of 256 bytes",
                [](auto& w) {
                    swf::FontCharacter f;
                    f.version = 2;
                    // The name's length is stored in one byte, so 256 would wrap to 0. Version 2
                    // is set because DefineFont2 holds the name itself.
                    f.name.assign(256, 'x');
                    w.defineFont(f);
                }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
