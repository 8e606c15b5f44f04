// The writer's output compared with bytes decoded by hand from the format.
#include <zlib.h>

#include <gtest/gtest.h>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace swf = tintara::movie::swf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Packs "0101 1..." (blanks ignored) into bytes, zero-padded to a whole byte.
Bytes bits(const std::string& s) {
    // Digits fill each byte from its top bit down, the order in which SWF packs bit fields, and a
    // new zero byte starts at every eighth digit. So "0001 0000" gives 0x10, and a lone "1" gives
    // 0x80 with seven padding zeros. An empty string gives no bytes.
    Bytes out;
    int n = 0;
    for (char c : s) {
        if (c == ' ') continue;
        if (n % 8 == 0) out.push_back(0);
        if (c == '1') out.back() |= std::uint8_t(0x80 >> (n % 8));
        ++n;
    }
    return out;
}

// Each part is a whole number of bytes, so joining the results of several bits() calls also
// reproduces the byte alignment the format demands between one bit-packed structure and the next.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// SWF strings have no length prefix; the zero byte added here is what ends them, so "now" takes
// four bytes.
Bytes str(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// The first 8 bytes of a CWS file stay uncompressed and the zlib stream starts right after them.
// The length in the header counts those 8 bytes too, so a movie of 90 bytes inflates to 82. The
// argument must be at least 8, because the subtraction is unsigned.
Bytes inflateBody(const Bytes& file, std::size_t uncompressedLength) {
    Bytes body(uncompressedLength - 8);
    uLongf size = body.size();
    // A body longer than the header promises does not fit the buffer and fails here with a zlib
    // error. A shorter one passes, but the resize below trims it to its real size, so the caller's
    // comparison still notices.
    EXPECT_EQ(uncompress(body.data(), &size, file.data() + 8, uLong(file.size() - 8)), Z_OK);
    body.resize(size);
    return body;
}

}  // namespace

TEST(WriterBytes, SmallCompressedMovieMatchesHandDecodedBytes) {
    swf::MovieWriter w({.version = 8, .stage = {0, 2000, 0, 1000}, .frameRate = 24, .compressed = true});
    // The last argument picks DefineShape3, whose colours carry alpha; that is why the expected
    // fill has four colour bytes after its type byte.
    w.defineShape(1, swf::rectangleShape({0, 200, 0, 100}, {255, 0, 0, 255}, 3));
    // The action list ends with a zero End byte in the expected output although no call here adds
    // one. With it the tag body is 22 bytes of Push, 4 of GetURL2 and 1 of End, 27 in all.
    w.doAction(swf::Assembler().Push("FSCommand:go", "now").GetURL2());
    swf::PlaceObject po;
    // Blend modes exist from PlaceObject3 on, and the writer refuses one in an older version, so
    // the version has to be raised along with the field.
    po.version = 3;
    po.depth = 1;
    po.characterId = 1;
    po.blendMode = swf::BlendMode::Multiply;
    w.place(po);
    w.showFrame();
    const Bytes file = w.finish();

    const Bytes header = {'C', 'W', 'S', 8, 90, 0, 0, 0};  // signature, version, uncompressed length 90
    // An assertion rather than an expectation, because the next line and inflateBody() both read
    // past the first 8 bytes.
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), header);

    // Tag headers are little-endian words of code << 6 | length: 32 << 6 | 27 is 0x081B, stored as
    // 1B 08. Edge sizes are stored minus two, so 9 bits appear as 0111. The parts add up to 11
    // bytes of movie header, 29 for the shape, 29 for the actions, 9 for the placement and 2 each
    // for ShowFrame and End: 82, or 90 with the file header.
    const Bytes expected = cat({
        // Stage: 12-bit fields 0, 2000, 0, 1000.
        bits("01100 000000000000 011111010000 000000000000 001111101000"),
        {0x00, 0x18},  // 24.0 frames per second (8.8)
        {0x01, 0x00},  // one frame
        // DefineShape3 (code 32), 27 bytes.
        {0x1B, 0x08},
        {0x01, 0x00},  // id 1
        bits("01001 000000000 011001000 000000000 001100100"),  // bounds, 9-bit fields 0, 200, 0, 100
        {0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF},  // one fill: solid, RGBA red
        {0x00},                                // no lines
        bits("0001 0000"),                     // NumFillBits 1, NumLineBits 0
        bits("0 00101 00000 1"                 // style change: fill1, move by 0 bits (to 0,0), fill1 = 1
             " 11 0111 0 0 011001000"          // straight, 9 bits, horizontal, +200
             " 11 0110 0 1 01100100"           // straight, 8 bits, vertical, +100
             " 11 0111 0 0 100111000"          // straight, 9 bits, horizontal, -200
             " 11 0110 0 1 10011100"           // straight, 8 bits, vertical, -100
             " 000000"),                       // end of shape
        // DoAction (code 12), 27 bytes.
        {0x1B, 0x03},
        {0x96, 0x13, 0x00},  // Push, 19 bytes
        cat({{0x00}, str("FSCommand:go"), {0x00}, str("now")}),  // two strings
        {0x9A, 0x01, 0x00, 0x00},  // GetURL2, 1 byte: no method, no target/variables flags
        {0x00},                    // End
        // PlaceObject3 (code 70), 7 bytes.
        {0x87, 0x11},
        {0x02},        // HasCharacter
        {0x02},        // HasBlendMode
        {0x01, 0x00},  // depth 1
        {0x01, 0x00},  // character 1
        {0x03},        // multiply
        {0x40, 0x00},  // ShowFrame
        {0x00, 0x00},  // End
    });
    // The comparison is made after inflating, since the compressed bytes themselves may differ
    // between zlib builds and levels while the content stays the same.
    EXPECT_EQ(inflateBody(file, 90), expected);
}

TEST(WriterBytes, UncompressedHeaderCountsFramesAndLength) {
    // No compression is asked for, so the signature is FWS and the whole file can be compared
    // directly. Length 19 is 8 bytes of file header, 1 of stage, 2 of rate, 2 of frame count and
    // three 2-byte tags. The rate is 8.8 fixed point: 12.5 * 256 = 3200 = 0x0C80.
    swf::MovieWriter w({.version = 6, .stage = {0, 0, 0, 0}, .frameRate = 12.5});
    w.showFrame().showFrame();
    EXPECT_EQ(w.finish(), (Bytes{'F', 'W', 'S', 6, 19, 0, 0, 0,
                                 0x00,        // empty stage: 0-bit fields
                                 0x80, 0x0C,  // 12.5 fps
                                 0x02, 0x00,  // two frames
                                 0x40, 0x00, 0x40, 0x00, 0x00, 0x00}));

    // Values given explicitly win over the counted ones: this movie shows no frame and is far
    // shorter than 1234 bytes, yet both numbers must reach the header. 1234 is 0x04D2, low byte
    // first.
    swf::MovieWriter forced({.stage = {0, 0, 0, 0}, .frameCount = 7, .fileLength = 1234});
    const Bytes f = forced.finish();
    EXPECT_EQ(Bytes(f.begin() + 4, f.begin() + 8), (Bytes{0xD2, 0x04, 0, 0}));
    // The frame count starts at offset 11: 8 bytes of file header, 1 byte for the empty stage and
    // 2 for the frame rate.
    EXPECT_EQ(f[11], 7);
}

TEST(WriterBytes, TagHeadersShortLongAndForcedLong) {
    swf::SpriteWriter s;
    // 62 is the longest body a short header can state, because 63 in the six length bits announces
    // a 32-bit length. The two sizes sit on either side of that border.
    const Bytes small(62, 0xAA), big(63, 0xBB);
    s.rawTag(700, small).rawTag(700, big).rawTag(5, {}, true);
    const Bytes& out = s.tagBytes();
    // 700 << 6 | 62 = 0xAF3E; 700 << 6 | 63 = 0xAF3F followed by a 32-bit length.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), (Bytes{0x3E, 0xAF}));
    // The first tag takes 2 + 62 bytes, so the second header begins at offset 64 and is 6 bytes
    // long.
    EXPECT_EQ(Bytes(out.begin() + 64, out.begin() + 70), (Bytes{0x3F, 0xAF, 63, 0, 0, 0}));
    // The forced long form has an empty body, so its header is the last 6 bytes of the output: 5
    // << 6 | 63 = 0x017F, followed by a zero length.
    EXPECT_EQ(Bytes(out.end() - 6, out.end()), (Bytes{0x7F, 0x01, 0, 0, 0, 0}));
}

// One record encoder call together with the bytes it must produce. The call is stored as a
// function on a BitWriter, so encoders with quite different arguments can share a single test
// body.
struct RecordCase {
    const char* what;
    std::function<void(swf::BitWriter&)> write;
    Bytes expected;
    // GoogleTest finds this by argument-dependent lookup and prints the description; otherwise a
    // failing case would be shown as a dump of the object's raw bytes.
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }
};

class WriterRecords : public testing::TestWithParam<RecordCase> {};

// Each case gets a new BitWriter, so it starts on a byte boundary. Records that end inside a byte
// are expected with zero padding, just as bits() pads them.
TEST_P(WriterRecords, EncodesAsDecodedByHand) {
    swf::BitWriter w;
    GetParam().write(w);
    EXPECT_EQ(w.take(), GetParam().expected) << GetParam().what;
}

// The tests are named by index because GoogleTest does not accept the spaces in the descriptions
// as part of a test name.
INSTANTIATE_TEST_SUITE_P(
    Tricky, WriterRecords,
    testing::Values(
        RecordCase{"rect with negative minimum",
                   [](auto& w) { swf::writeRect(w, {-1, 1, -2, 2}); },
                   bits("00011 111 001 110 010")},  // 3-bit fields
        RecordCase{"identity matrix",
                   [](auto& w) { swf::writeMatrix(w, {}); },
                   bits("0 0 00000")},
        RecordCase{"matrix with scale, skew and negative translation",
                   [](auto& w) { swf::writeMatrix(w, {.a = 2.0, .b = -0.5, .c = 0.25, .d = 0.5, .tx = -3, .ty = 4}); },
                   bits("1 10011 0100000000000000000 0001000000000000000"  // scale, 19 bits: 2.0, 0.5
                        " 1 10000 1000000000000000 0100000000000000"       // rotate, 16 bits: -0.5, 0.25
                        " 00100 1101 0100")},                            // translate 4 bits: -3, 4
        RecordCase{"colour transform without alpha, add only",
                   [](auto& w) { swf::writeColorTransform(w, {.rAdd = -1, .gAdd = 0, .bAdd = 3}, false); },
                   bits("1 0 0011 111 000 011")},
        RecordCase{"colour transform with alpha, both terms",
                   [](auto& w) {
                       // All terms share one width, set by the one that needs most bits: 256,
                       // which means 1.0, takes 10 bits with its sign. So 128 and -16 are written
                       // in 10 bits as well, and the add terms left at zero still take their
                       // place.
                       swf::writeColorTransform(
                           w, {.rMul = 256, .gMul = 256, .bMul = 256, .aMul = 128, .aAdd = -16}, true);
                   },
                   bits("1 1 1010 0100000000 0100000000 0100000000 0010000000"
                        " 0000000000 0000000000 0000000000 1111110000")},
        RecordCase{"general and curved edges",
                   [](auto& w) {
                       // The width covers the largest value of each edge: 3 and -4 both fit in 3
                       // signed bits, and the curve's values from -2 to 1 fit in 2. The stored
                       // widths are two less, 1 and 0.
                       swf::writeShapeRecords(w, {swf::StraightEdge{3, -4}, swf::CurvedEdge{1, 0, -2, 1}}, 0, 0, 1);
                   },
                   bits("11 0001 1 011 100"         // general line, 3 bits: 3, -4
                        " 10 0000 01 00 10 01"      // curve, 2 bits: 1, 0, -2, 1
                        " 000000")},
        RecordCase{"new styles inside the records",
                   [](auto& w) {
                       // The shape is written as version 2, so the new colours lose their alpha
                       // bytes. After the new styles the bit counts are stated again, 2 for fills
                       // and 0 for lines, and the end record follows them.
                       swf::StyleChange sc;
                       sc.hasNewStyles = true;
                       sc.newFillStyles = {swf::solidFill({1, 2, 3, 4}), swf::solidFill({5, 6, 7, 8})};
                       sc.fill0 = 2;
                       swf::writeShape(w, {sc}, 2, 1, 0);
                   },
                   // The record's own index is written with the bit count from before its new
                   // styles, so one old fill still gets 2 bits to hold index 2.
                   cat({bits("0010 0000 0 10010 10"), {0x02, 0x00, 1, 2, 3, 0x00, 5, 6, 7, 0x00},
                        bits("0010 0000 000000")})},
        RecordCase{"blur filter",
                   [](auto& w) { swf::writeFilter(w, swf::BlurFilter{.blurX = 2, .blurY = 0.5, .passes = 3}); },
                   Bytes{1, 0, 0, 2, 0, 0, 0x80, 0, 0, 0x18}},
        RecordCase{"drop shadow filter",
                   [](auto& w) {
                       // Blur, angle and distance are 16.16 fixed point, so -1 becomes 00 00 FF
                       // FF. Strength is 8.8, so 1.5 becomes 80 01. The last byte holds inner
                       // 0x80, composite source 0x20 and two passes: 0xA2.
                       swf::writeFilter(w, swf::DropShadowFilter{.color = {1, 2, 3, 4}, .blurX = 1, .blurY = 1,
                                                                 .angle = 0, .distance = -1, .strength = 1.5,
                                                                 .inner = true, .knockout = false,
                                                                 .compositeSource = true, .passes = 2});
                   },
                   Bytes{0, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x80, 0x01, 0xA2}},
        RecordCase{"clip actions before SWF 6",
                   [](auto& w) {
                       // Up to SWF 5 event flags take two bytes, in the union of all events, in
                       // each record and in the closing zero. The 2 is the action size in four
                       // bytes.
                       swf::writeClipActions(w, {{.events = swf::clip_event::Load, .actions = {0x07, 0x00}}}, 5);
                   },
                   Bytes{0, 0, 0x01, 0x00, 0x01, 0x00, 2, 0, 0, 0, 0x07, 0x00, 0, 0}},
        RecordCase{"clip actions with a key press",
                   [](auto& w) {
                       // From SWF 6 the flags take four bytes. The key code is stored in front of
                       // the actions and counts towards the size, hence 2 for one key byte and one
                       // action byte.
                       swf::writeClipActions(
                           w, {{.events = swf::clip_event::KeyPress, .keyCode = 65, .actions = {0x00}}}, 8);
                   },
                   Bytes{0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 0, 0, 65, 0x00, 0, 0, 0, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
