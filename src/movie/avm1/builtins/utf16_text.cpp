/*
 * Converts between UTF-8 and UTF-16, maps the case of single units and turns Windows-1252 bytes
 * into UTF-8. toUtf16 and utf16Length both step through decodeOne, so the length always matches
 * the converted string, while fromUtf16 and windows1252ToUtf8 both write through appendUtf8. No
 * input is refused: invalid bytes and lone surrogates are carried along as code points.
 */
#include "movie/avm1/builtins/utf16_text.h"

namespace tintara::movie::avm1 {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i. An
// invalid byte decodes as itself.
char32_t decodeOne(std::string_view s, std::size_t& i) {
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    // The bounds check makes a sequence cut off by the end of the text count as invalid.
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    int n = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
        // n is the number of continuation bytes. Lead bytes 0xC0 and 0xC1 are shut out because
        // they could only spell values below 0x80 in overlong form.
        n = 1, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
        n = 3, cp = b0 & 0x07;
    } else {
        ++i;
        return b0;
    }
    for (int k = 1; k <= n; ++k) {
        // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 41 gives
        // U+00E2 and then "A".
        if (!cont(i + k)) {
            ++i;
            return b0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // Rejects overlong forms and values above 0x10FFFF. Three-byte surrogates are let through,
    // which is what lets fromUtf16's lone surrogates come back.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
        ++i;
        return b0;
    }
    i += std::size_t(n) + 1;
    return cp;
}


}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = decodeOne(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        // A lone surrogate is kept as its three-byte form so that it survives a round trip.
        appendUtf8(out, cp);
    }
    return out;
}

std::size_t utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += decodeOne(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

// Latin-1, Latin Extended-A, Greek and Cyrillic, independent of the C library's
// locale (scripts of other alphabets have no case).
char16_t toUpperUnit(char16_t c) {
    if (c >= 'a' && c <= 'z') return char16_t(c - 32);
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
    if (c == 0xFF) return 0x178;
    // In these ranges the capital is the even code (0x101 becomes 0x100); in the next ones it is
    // the odd code (0x13A becomes 0x139).
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return char16_t(c & ~1u);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c : char16_t(c - 1);
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 0x20);
    // Final sigma shares its capital with the ordinary one, so upper and then lower case gives
    // 0x3C3, not 0x3C2.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
    return c;
}

char16_t toLowerUnit(char16_t c) {
    if (c >= 'A' && c <= 'Z') return char16_t(c + 32);
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 0x20);
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return char16_t(c | 1u);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? char16_t(c + 1) : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
    return c;
}

std::string windows1252ToUtf8(std::string_view in) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
        0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    std::string out;
    out.reserve(in.size());
    // Only bytes 0x80 to 0x9F need the table; the rest equal their Latin-1 code points. Byte 0x80
    // becomes U+20AC, written as three bytes.
    for (unsigned char ch : in) appendUtf8(out, ch >= 0x80 && ch < 0xA0 ? kHigh[ch - 0x80] : ch);
    return out;
}

}  // namespace tintara::movie::avm1
