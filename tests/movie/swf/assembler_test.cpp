// The assembler's output compared with action bytes decoded by hand.
#include <gtest/gtest.h>

#include <stdexcept>

#include "movie/swf/assembler.h"

namespace swf = tintara::movie::swf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One row of the table below. build receives an empty Assembler and fills it, and expected is what
// code() must then return, which leaves out the closing 0x00 that bytes() adds.
struct AsmCase {
    const char* what;
    std::function<void(swf::Assembler&)> build;
    Bytes expected;  // code() (no End)
    // gtest finds PrintTo by argument-dependent lookup and prints the description in failure
    // messages. Without it a case would show as a raw dump of the struct's memory.
    friend void PrintTo(const AsmCase& c, std::ostream* os) { *os << c.what; }
};

// Empty on purpose: it only ties the suite name to AsmCase, so that TEST_P and the instantiation
// below meet.
class AssemblerBytes : public testing::TestWithParam<AsmCase> {};

// Each case gets a fresh Assembler, so label names such as "end" can be used again from case to
// case. The description goes into the message because the test names carry only an index.
TEST_P(AssemblerBytes, EncodesAsDecodedByHand) {
    swf::Assembler a;
    GetParam().build(a);
    EXPECT_EQ(a.code(), GetParam().expected) << GetParam().what;
}

// In the expected bytes an action code of 0x80 or more is followed by a 16-bit payload length, low
// byte first, and smaller codes stand alone. Branch offsets count from the end of the branch
// action: the Jump to "top" ends at byte 15, so it holds -15, or 0xFFF1. Tests are named by index
// since gtest allows only letters, digits and underscores there, and a case added in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Actions, AssemblerBytes,
    testing::Values(
        AsmCase{"push of every value type",
                [](auto& a) {
                    // All eleven values share one Push, whose length 0x24 is 36 bytes. The C++
                    // type picks the encoding: 1.5f becomes a 4-byte float and 0.1 an 8-byte
                    // double. constant() takes the one-byte index form where the index fits, while
                    // constant16() keeps the wide form even for 2.
                    a.Push("a", 1.5f, swf::null, swf::undefined, swf::reg(3), true, 0.1, -7, swf::constant(5),
                           swf::constant(300), swf::constant16(2));
                },
                Bytes{0x96, 0x24, 0x00,
                      0x00, 'a', 0x00,                                       // string
                      0x01, 0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
                      0x02,                                                  // null
                      0x03,                                                  // undefined
                      0x04, 0x03,                                            // register 3
                      0x05, 0x01,                                            // true
                      0x06, 0x99, 0x99, 0xB9, 0x3F, 0x9A, 0x99, 0x99, 0x99,  // double 0.1, high half first
                      0x07, 0xF9, 0xFF, 0xFF, 0xFF,                          // integer -7
                      0x08, 0x05,                                            // constant 5
                      0x09, 0x2C, 0x01,                                      // constant 300 needs 16 bits
                      0x09, 0x02, 0x00}},                                    // constant16 2
        AsmCase{"branches forwards and backwards",
                [](auto& a) { a.label("top").Push(true).If("end").Jump("top").label("end").Stop(); },
                Bytes{0x96, 0x02, 0x00, 0x05, 0x01,
                      0x9D, 0x02, 0x00, 0x05, 0x00,  // If +5: over the Jump
                      0x99, 0x02, 0x00, 0xF1, 0xFF,  // Jump -15: back to the start
                      0x07}},
        AsmCase{"DefineFunction2 counts its registers",
                [](auto& a) {
                    // The two preloads take registers 1 and 2, so x is given 3, the next one free.
                    // The register count is the highest number in use plus one, here 4. The action
                    // length 0x0F covers the header up to the body size field, and the 6 body
                    // bytes follow outside it.
                    a.DefineFunction2({.name = "f", .flags = swf::fn2::PreloadThis | swf::fn2::PreloadRoot,
                                       .params = {{3, "x"}, {0, "y"}}},
                                      [](swf::Assembler& b) { b.Push(swf::reg(3)).Return(); });
                },
                Bytes{0x8E, 0x0F, 0x00, 'f', 0x00,
                      0x02, 0x00,              // two parameters
                      0x04,                    // registers 0..3
                      0x41, 0x00,              // preload this and _root
                      0x03, 'x', 0x00,         // x in register 3
                      0x00, 'y', 0x00,         // y in a variable
                      0x06, 0x00,              // body size
                      0x96, 0x02, 0x00, 0x04, 0x03, 0x3E}},
        AsmCase{"DefineFunction with a body assembled apart",
                [](auto& a) {
                    // A body built beforehand must come out as a callback's would: its code goes
                    // in without an End action. Push takes 6 bytes, GetVariable and Return one
                    // each, which gives the body size of 8.
                    swf::Assembler body;
                    body.Push("a").GetVariable().Return();
                    a.DefineFunction("g", {"a"}, body);
                },
                Bytes{0x9B, 0x08, 0x00, 'g', 0x00, 0x01, 0x00, 'a', 0x00, 0x08, 0x00,
                      0x96, 0x03, 0x00, 0x00, 'a', 0x00, 0x1C, 0x3E}},
        AsmCase{"Try with catch in a register and finally",
                [](auto& a) {
                    // The flag byte 0x07 joins catch, finally and catch-in-register. The three
                    // sizes follow in the order try, catch, finally: 9 for the 8-byte Push and the
                    // Throw, then 1 and 1. The register number closes the 8-byte header, and the
                    // bodies come after it.
                    a.Try({.body = [](swf::Assembler& b) { b.Push(1).Throw(); },
                           .catchIn = std::uint8_t(2),
                           .catchBody = [](swf::Assembler& b) { b.Stop(); },
                           .finallyBody = [](swf::Assembler& b) { b.Play(); }});
                },
                Bytes{0x8F, 0x08, 0x00, 0x07, 0x09, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02,
                      0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x2A,  // try
                      0x07,                                                  // catch
                      0x06}},                                                // finally
        AsmCase{"Try with catch in a variable",
                [](auto& a) {
                    // An empty finallyBody leaves its flag clear and its size 0, so the flags are
                    // 0x01 alone. A variable name takes the place of the register byte as a
                    // terminated string, which makes the header 9 bytes.
                    a.Try({.body = [](swf::Assembler& b) { b.Stop(); },
                           .catchIn = "e",
                           .catchBody = [](swf::Assembler& b) { b.Play(); },
                           .finallyBody = {}});
                },
                Bytes{0x8F, 0x09, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 'e', 0x00, 0x07, 0x06}},
        AsmCase{"WaitForFrame skips to a label",
                [](auto& a) { a.WaitForFrame(7, "skip").Play().Stop().label("skip").NextFrame(); },
                Bytes{0x8A, 0x03, 0x00, 0x07, 0x00, 0x02, 0x06, 0x07, 0x04}},
        AsmCase{"WaitForFrame2 counts a function as one action",
                [](auto& a) {
                    // The skip operand counts actions, not bytes. The function with its two Stops
                    // is 11 bytes long but counts as 1, since its body belongs to the definition.
                    // The frame comes from the stack, so the payload is the count alone.
                    a.WaitForFrame2("x")
                        .DefineFunction("h", {}, [](swf::Assembler& b) { b.Stop().Stop(); })
                        .label("x");
                },
                Bytes{0x8D, 0x01, 0x00, 0x01, 0x9B, 0x06, 0x00, 'h', 0x00, 0x00, 0x00, 0x02, 0x00, 0x07, 0x07}},
        AsmCase{"actions with small operands",
                [](auto& a) {
                    // The optional scene bias changes the layout: with it GotoFrame2 has flags
                    // 0x03 and two more bytes, without it a single flag byte. The pool's length 7
                    // is the 16-bit count plus "a" and "bc" with their terminators.
                    a.GotoFrame(3).GotoFrame2(true, 5).GotoFrame2(false).GetURL2(swf::UrlMethod::Post, true, false)
                        .StoreRegister(1).SetTarget("m").GoToLabel("x").ConstantPool({"a", "bc"}).Call()
                        .StrictMode(true).GetURL("u", "_t");
                },
                Bytes{0x81, 0x02, 0x00, 0x03, 0x00,        // GotoFrame 3
                      0x9F, 0x03, 0x00, 0x03, 0x05, 0x00,  // GotoFrame2 play, scene bias 5
                      0x9F, 0x01, 0x00, 0x00,              // GotoFrame2 stop
                      0x9A, 0x01, 0x00, 0x42,              // GetURL2 POST, load target
                      0x87, 0x01, 0x00, 0x01,              // StoreRegister 1
                      0x8B, 0x02, 0x00, 'm', 0x00,         // SetTarget
                      0x8C, 0x02, 0x00, 'x', 0x00,         // GoToLabel
                      0x88, 0x07, 0x00, 0x02, 0x00, 'a', 0x00, 'b', 'c', 0x00,
                      0x9E, 0x00, 0x00,                    // Call: code above 0x80, empty payload
                      0x89, 0x01, 0x00, 0x01,              // StrictMode on
                      0x83, 0x05, 0x00, 'u', 0x00, '_', 't', 0x00}},
        AsmCase{"With and fscommand",
                [](auto& a) {
                    // fscommand has no action of its own: it pushes "FSCommand:q" and the argument
                    // in one Push, then runs GetURL2 with flags 0. The With body is thus 18 + 4 =
                    // 22 bytes, the 0x16 in its header.
                    a.Push("o").With([](swf::Assembler& b) { b.fscommand("q", ""); });
                },
                Bytes{0x96, 0x03, 0x00, 0x00, 'o', 0x00,
                      0x94, 0x02, 0x00, 0x16, 0x00,
                      0x96, 0x0F, 0x00, 0x00, 'F', 'S', 'C', 'o', 'm', 'm', 'a', 'n', 'd', ':', 'q', 0x00, 0x00, 0x00,
                      0x9A, 0x01, 0x00, 0x00}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The label stands directly after the function body, which ends with the Jump, so the offset is 0.
// This shows that a nested body shares its labels with the code around it and that they are
// resolved once everything is laid out.
TEST(Assembler, BytesEndWithTheEndActionAndLabelsMayCrossBodies) {
    swf::Assembler a;
    a.DefineFunction("f", {}, [](swf::Assembler& b) { b.Jump("out"); }).label("out").Stop();
    EXPECT_EQ(a.bytes(), (Bytes{0x9B, 0x06, 0x00, 'f', 0x00, 0x00, 0x00, 0x05, 0x00,
                                0x99, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00}));
}

// An unsigned type goes out as an integer if its value fits in 32 signed bits. 3000000000 is above
// 2147483647, so it must become a double rather than wrap to a negative number.
TEST(Assembler, PushesOtherIntegersAsIntegerOrDouble) {
    EXPECT_EQ(swf::Assembler().Push(std::size_t(5)).code(), swf::Assembler().Push(5).code());
    EXPECT_EQ(swf::Assembler().Push(std::uint32_t(3000000000u)).code(), swf::Assembler().Push(3e9).code());
}

// A name defined twice fails at once in label(). The other errors wait for code(), because a label
// may still be added after the branch that names it.
TEST(Assembler, RejectsUnresolvableCode) {
    swf::Assembler unknown;
    unknown.Jump("nowhere");
    EXPECT_THROW(unknown.code(), std::logic_error);

    swf::Assembler twice;
    twice.label("a");
    EXPECT_THROW(twice.label("a"), std::logic_error);

    // The Jump would have to cross 33000 one-byte actions, and a signed 16-bit offset ends at
    // 32767.
    swf::Assembler far;
    far.Jump("end");
    for (int i = 0; i < 33000; ++i) far.Stop();
    far.label("end");
    EXPECT_THROW(far.code(), std::logic_error);

    // A skip count can only lead forwards, so a label placed before the wait cannot be its target,
    // though a Jump could go there.
    swf::Assembler backwards;
    backwards.label("b").WaitForFrame2("b");
    EXPECT_THROW(backwards.code(), std::logic_error);
}

}  // namespace
