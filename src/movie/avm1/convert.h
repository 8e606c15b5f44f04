#pragma once

// Number and string conversions of the AVM1 interpreter, written to match what the
// reference player prints and parses (which is not quite ECMA-262). Pure functions: no
// interpreter state, so the value model, the built-ins and the tests share them.
//
// Text comes in as UTF-8 (std::string_view) or UTF-16 (std::u16string_view); only ASCII
// characters take part in number syntax, so both forms parse the same.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintara::movie::avm1 {

// ToString of a number: 15 significant digits; exponent form ("1e+15", "1.5e-7") when the
// rounded decimal exponent is 15 or more or below -5; "-0" prints as "0"; "NaN",
// "Infinity", "-Infinity".
std::string numberToString(double value);

// Number.prototype.toString(radix) for radix 2..36 other than 10: the value is truncated
// to a 32-bit integer first. The reference player's digit loop goes wrong for -2^31
// (which NaN and out-of-range values also become); that output is kept.
std::string numberToStringRadix(double value, int radix);

// ToNumber of a string. Version 5 and older read only decimal numbers; version 6 and later
// also read "0x" hexadecimal (a sign may follow the prefix, not precede it) and, without
// leading blanks, "0"-prefixed octal, both wrapping to 32 bits. Leading blanks are allowed, trailing ones are not. The empty string is NaN
// from version 5 on; version 4 and older read like parseFloat and give 0 where it fails.
double stringToNumber(std::string_view text, int swfVersion);
double stringToNumber(std::u16string_view text, int swfVersion);

// The global parseInt: radix absent or 2..36 (truncated); any other radix gives NaN.
double parseInt(std::string_view text, std::optional<double> radix);
double parseInt(std::u16string_view text, std::optional<double> radix);

// The global parseFloat, with the reference player's oddities (a second '.' is skipped,
// the exponent wraps to 32 bits, "Infinity" is not read).
double parseFloat(std::string_view text);
double parseFloat(std::u16string_view text);

// ECMA-262 ToInteger, ToInt32 and ToUint32 of a number (NaN and infinities give 0).
double toInteger(double value);
std::int32_t toInt32(double value);
std::uint32_t toUint32(double value);
// The frame a script names by a number (gotoAndPlay, gotoAndStop, GotoFrame2), counted from
// 0: a whole number, or text of one in plain digits (a minus and an exponent allowed; no
// blanks, point or prefix), minus one, wrapping at 32 bits as the reference player counts.
// Nothing for anything else, which may still be a label. Negative: before the first frame.
std::optional<std::int32_t> zeroBasedFrame(double number);
std::optional<std::int32_t> zeroBasedFrame(std::string_view text);
// A script number where an int is needed (a frame, depth, index or count): truncated,
// NaN as 0, and held at the ends of the int range instead of overflowing.
int saturatingInt(double value);

// escape(): every byte but letters, digits and "@*_+-./" becomes %XX (upper case).
// unescape(): %XX (either case) becomes the byte and "+" a blank; a "%" that starts no
// escape is dropped with the character after it.
// Both work on bytes: the caller passes UTF-8 for version 6 and later.
// Orders two strings by their characters (surrogate pairs taken whole), as the
// relational operators compare strings: negative, zero or positive.
int compareStrings(std::string_view a, std::string_view b);

std::string escape(std::string_view bytes);
std::string unescape(std::string_view bytes);

}  // namespace tintara::movie::avm1
