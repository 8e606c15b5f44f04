#pragma once

// UTF-8 <-> UTF-16 for the built-ins whose indices count UTF-16 code units. Bytes
// that are not valid UTF-8 (text of old movies) stand for the Latin-1 character of
// the same value.

#include <string>
#include <string_view>

namespace tintara::movie::avm1 {

std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);
std::size_t utf16Length(std::string_view utf8);
// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// Text of movies before version 6 is in the system's code page (Windows-1252 where the
// reference output was recorded); scripts here hold UTF-8.
std::string windows1252ToUtf8(std::string_view in);

// Simple one-to-one case mapping of one code unit.
char16_t toUpperUnit(char16_t c);
char16_t toLowerUnit(char16_t c);

}  // namespace tintara::movie::avm1
