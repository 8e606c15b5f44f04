/*
 * Pins down how ActionScript 1 values move between numbers and text: printing, parsing under
 * per-version rules, wrapping to 32 bits and percent-escaping. Most tests walk a table of inputs
 * and expected results and put the input or expected text in the failure message, so a failing row
 * can be found. The parsing tests print both sides with numberToString before comparing them, so a
 * mistake in the printer can also show up in, or hide, parsing results. Each test stands alone and
 * can run in any order.
 */
#include "movie/avm1/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tintara::movie::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares numbers the way a trace of them would: through their printed form, so
// NaN equals NaN and -0 equals 0.
std::string shown(double v) { return numberToString(v); }

TEST(NumberToString, PrintsAsTheReferencePlayer) {
    struct Case { double value; const char* text; };
    // Output keeps at most 15 significant digits, and the notation is chosen after rounding:
    // 999999999999999.9 rounds up to 1e15 and so prints with an exponent. On the small side
    // 0.00001 is still written out, while 0.000001 becomes 1e-6.
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {kNaN, "NaN"}, {kInf, "Infinity"}, {-kInf, "-Infinity"},
        {1, "1"}, {-42, "-42"}, {0.5, "0.5"}, {-0.1, "-0.1"}, {12345.6789, "12345.6789"},
        {123456789012345.0, "123456789012345"}, {1e15, "1e+15"}, {8.64e15, "8.64e+15"},
        {-22222222222222222.0, "-2.22222222222222e+16"}, {-22222222.222222222, "-22222222.2222222"},
        {999999999999999.9, "1e+15"}, {0.00001, "0.00001"}, {0.0000123, "0.0000123"},
        {0.000001, "1e-6"}, {1.5e-7, "1.5e-7"}, {5e-25, "5e-25"}, {1e21, "1e+21"},
        {0.14999990000000005, "0.1499999"}, {1.0 / 3, "0.333333333333333"},
        {4.94065645841247e-324, "4.94065645841247e-324"}, {1.79769313486231e308, "1.79769313486231e+308"},
        {4294967296.0, "4294967296"}, {2147483648.5, "2147483648.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberToString(c.value), c.text) << c.text;
}

TEST(NumberToString, RadixForms) {
    struct Case { double value; int radix; const char* text; };
    // Radix 10 keeps the fraction, while other radixes truncate first, so 3.9 in binary is 11.
    // Negating -2^31 in 32 bits leaves it negative, so its digits are negative too: in hex the
    // leading digit is -8, and '0' - 8 is the character '('; in binary it is -1, giving '/'.
    const Case cases[] = {
        {255, 16, "ff"}, {-255, 16, "-ff"}, {10, 2, "1010"}, {35, 36, "z"}, {3.9, 2, "11"},
        {0, 8, "0"}, {255, 10, "255"}, {0.5, 10, "0.5"},
        // -2^31, which NaN also becomes, runs the player's digit loop on a negative number.
        {-2147483648.0, 2, "-/0000000000000000000000000000000"}, {kNaN, 16, "-(0000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberToStringRadix(c.value, c.radix), c.text) << c.text;
}

TEST(StringToNumber, VersionRules) {
    struct Case { const char* text; int version; double value; };
    // Wrapping example: 0x1999999981ffffff keeps its low 32 bits, 0x81ffffff, which read as signed
    // is -2113929217.
    const Case cases[] = {
        {"12", 7, 12}, {" \t 12", 7, 12}, {"\t\r12", 7, 12}, {"\r12\r", 7, kNaN}, {"  5  ", 7, kNaN},
        {" 5", 7, 5}, {"", 7, kNaN}, {" ", 7, kNaN}, {"123e-1", 7, 12.3}, {"100a", 7, kNaN},
        {"Infinity", 7, kNaN}, {"inf", 7, kNaN}, {"-5", 7, -5}, {".5", 7, 0.5}, {"5.", 7, 5}, {"1e", 7, 1}, {"1e+", 7, 1},
        // Hexadecimal and octal wrap to 32 bits from version 6 on; leading blanks turn octal off.
        {"0x10", 7, 16}, {"0x-10", 7, -16}, {"-0x10", 7, kNaN}, {" 0x10", 7, kNaN},
        {"0x1999999981ffffff", 7, -2113929217}, {"0xhello", 7, kNaN}, {"0x", 7, kNaN},
        {"037777777777", 7, -1}, {"-037777777777", 7, 1}, {"+010", 7, 8}, {"-010", 7, -8},
        {" 010", 7, 10}, {" -010", 7, -10}, {"08", 7, 8}, {"0", 7, 0}, {"0.5", 7, 0.5},
        {"0x10", 6, 16}, {"010", 6, 8},
        {"0x10", 5, kNaN}, {"037777777777", 5, 37777777777.0}, {"+010", 5, 10}, {"", 5, kNaN},
        // Version 4 reads like parseFloat and gives 0 where that fails.
        {"12.34A", 4, 12.34}, {"A12.34", 4, 0}, {"", 4, 0}, {"   12.34  ", 4, 12.34},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(stringToNumber(std::string_view(c.text), c.version)), shown(c.value))
            << '"' << c.text << "\" v" << c.version;
    }
    // Covers the UTF-16 overload, which the table above never reaches.
    EXPECT_EQ(stringToNumber(std::u16string_view(u"0x1F"), 8), 31);
}

TEST(ParseInt, PrefixesSignsAndRadix) {
    struct Case { const char* text; std::optional<double> radix; double value; };
    // An empty radix lets the prefix decide, whereas an explicit 0 gives NaN. In radix 36, "0x100"
    // loses its prefix and yields 36 * 36 = 1296, but a leading blank keeps x as digit 33: 33 *
    // 46656 + 1296 = 1540944. One non-octal character turns "-0100z" back to decimal.
    const Case cases[] = {
        {"", {}, kNaN}, {"123", {}, 123}, {"100", 10, 100}, {"100", 0, kNaN}, {"100", 1, kNaN},
        {"100", 2, 4}, {"100", 36, 1296}, {"100", 37, kNaN}, {"100", -1, kNaN}, {"100", kNaN, kNaN},
        {"undefined", {}, kNaN}, {"undefined", 32, 33790067563981.0}, {"11", 3.8, 4},
        {"0x123", {}, 291}, {"0xabc", {}, 2748}, {"0x12", 16.1, 18}, {"0x100", 36, 1296},
        {" 0x100", 36, 1540944}, {"0x-100", {}, -256}, {"0x -100", {}, -256}, {" 0x-100", {}, 0},
        {"0x+0X100", {}, 0}, {"0x", {}, kNaN}, {"0x  ", 16, kNaN},
        {"-0x100", {}, kNaN}, {"-0x100", 36, 1540944}, {" -0x100", 36, -1540944},
        {"+0x123", 33, kNaN}, {"+0x123", 34, 1298259}, {"-0y100", 36, -1587600},
        {"010", 2, 2}, {"-0100", {}, -64}, {"-0100z", {}, -100}, {"077", {}, 63}, {"  077", {}, 77},
        {"077 ", {}, 77}, {"  -077", {}, -77}, {"0-100", {}, 0}, {"++1", {}, kNaN}, {"12aaa", {}, 12},
        {"0", {}, 0}, {" 0 ", {}, 0},
    };
    for (const Case& c : cases) {
        // In the message, -999 marks an omitted radix.
        EXPECT_EQ(shown(parseInt(std::string_view(c.text), c.radix)), shown(c.value))
            << '"' << c.text << "\" radix " << (c.radix ? *c.radix : -999);
    }
    // A 1 followed by 400 zeros exceeds the largest double, so the sum overflows to infinity.
    EXPECT_EQ(parseInt(std::string_view("1" + std::string(400, '0')), std::nullopt), kInf);
}

TEST(ParseFloat, ReferencePlayerOddities) {
    struct Case { const char* text; double value; };
    // A second decimal point is skipped, but an exponent after it is ignored. Exponents wrap at 32
    // bits: 4294967297 is 2^32 + 1, so the result is 10^1.
    const Case cases[] = {
        {"12345", 12345}, {"012345.67890", 12345.6789}, {"    99999.99999          ", 99999.99999},
        {".0000000000000000000000005", 5e-25}, {"0000.12345GIBBERISH", 0.12345}, {"1        2", 1},
        {"9e99999", kInf}, {"+100e-100", 1e-98}, {".2E20E1", 2e19}, {"-034.1+e20", -34.1},
        {"10e", 10}, {"e10", kNaN}, {"10e-", 10}, {"1e4294967297", 10}, {"1.2345.678", 1.2345678},
        {"1.2345.6e50", 1.23456}, {"10101010e-20.0", 1.010101e-13}, {"Infinity", kNaN}, {"", kNaN},
        {"-", kNaN}, {"0xff", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(parseFloat(std::string_view(c.text))), shown(c.value)) << c.text;
    // Digit-by-digit reading, not the nearest double.
    EXPECT_EQ(parseFloat(std::string_view(".1499999")), 0.14999990000000005);
}

TEST(IntegerConversions, WrapAndTruncate) {
    EXPECT_EQ(toInt32(4294967295.0), -1);
    EXPECT_EQ(toInt32(-1.9), -1);
    EXPECT_EQ(toInt32(kNaN), 0);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int.
    EXPECT_EQ(toInt32(2147483648.0), -2147483647 - 1);
    EXPECT_EQ(toUint32(-1), 4294967295u);
    EXPECT_EQ(toInteger(-3.7), -3);
    EXPECT_EQ(toInteger(kInf), 0);
}

TEST(Escape, RoundTripsBytes) {
    EXPECT_EQ(escape("Hello{[World]}"), "Hello%7B%5BWorld%5D%7D");
    EXPECT_EQ(escape("a b&c=\xC3\xA9"), "a%20b%26c%3D%C3%A9");
    EXPECT_EQ(unescape("a%20b%2bc%C3%A9"), "a b+c\xC3\xA9");
    EXPECT_EQ(unescape("a+b"), "a b");
    // A percent sign that starts no escape goes, with the character after it.
    EXPECT_EQ(unescape("100%"), "100");
    // "%u" and "%z" are each dropped whole, as is the cut-off "%4" at the end.
    EXPECT_EQ(unescape("%u0041%zz%4"), "0041z");
    std::string all;
    // Covers every byte except zero. The round trip needs escape to encode '+', since unescape
    // turns a bare one into a space.
    for (int c = 1; c < 256; ++c) all += char(c);
    EXPECT_EQ(unescape(escape(all)), all);
}

}  // namespace
}  // namespace tintara::movie::avm1
