#include "movie/avm1/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "movie/avm1/builtins/utf16_text.h"

namespace tintara::movie::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Blanks that ToNumber and parseInt/parseFloat skip at the start of a string.
template <typename Char>
bool isBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <typename Char>
int digitValue(Char c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'z') return int(c - 'a') + 10;
    if (c >= 'A' && c <= 'Z') return int(c - 'A') + 10;
    return 99;
}

// Reads digits of a radix from s[i...] into a 32-bit integer that wraps, as the
// reference player's hexadecimal and octal readers do. Returns the count read.
template <typename Char>
std::size_t readWrapped(std::basic_string_view<Char> s, std::size_t i, int radix, std::uint32_t& out) {
    std::size_t start = i;
    out = 0;
    while (i < s.size() && digitValue(s[i]) < radix) {
        out = out * std::uint32_t(radix) + std::uint32_t(digitValue(s[i]));
        ++i;
    }
    return i - start;
}

// A strict decimal literal filling the whole of s: digits, optional fraction, optional
// exponent. Returns NaN when s is anything else.
template <typename Char>
double strictDecimal(std::basic_string_view<Char> s) {
    std::string ascii;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ascii += char(s[i++]);
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ascii += char(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        ascii += char(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ascii += char(s[i++]), ++digits;
    }
    if (digits == 0) return kNaN;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ascii += char(s[i++]);
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ascii += char(s[i++]), ++expDigits;
        if (expDigits == 0) ascii += '0';  // "1e" and "1e+" read as 1
    }
    if (i != s.size()) return kNaN;
    return std::strtod(ascii.c_str(), nullptr);
}

// parseFloat reads digit by digit like the reference player: the integer part by
// multiplying by ten, each fraction digit scaled by a tenth that shrinks as it goes
// (so ".1499999" is 0.14999990000000005, not the nearest double).
template <typename Char>
double parseFloatImpl(std::basic_string_view<Char> s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t digits = 0;
    bool sawDot = false, sawSecondDot = false;
    double whole = 0, fraction = 0, scale = 1;
    for (; i < s.size(); ++i) {
        Char c = s[i];
        if (c >= '0' && c <= '9') {
            if (sawDot) {
                scale /= 10;
                fraction += int(c - '0') * scale;
            } else {
                whole = whole * 10 + int(c - '0');
            }
            ++digits;
        } else if (c == '.') {
            // A second point is skipped and digits go on, but no exponent follows then.
            if (sawDot) sawSecondDot = true;
            sawDot = true;
        } else {
            break;
        }
    }
    if (digits == 0) return kNaN;
    double value = whole + fraction;
    if (!sawSecondDot && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExp = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExp = s[j++] == '-';
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            // The exponent is accumulated in a 32-bit integer that wraps.
            std::uint32_t e = 0;
            readWrapped(s, j, 10, e);
            std::int32_t exponent = std::int32_t(e);
            if (negativeExp) exponent = -exponent;
            value = exponent < -300 ? value * std::pow(10.0, exponent + 300) * 1e-300 : value * std::pow(10.0, exponent);
        }
    }
    return negative ? -value : value;
}

template <typename Char>
double stringToNumberImpl(std::basic_string_view<Char> s, int swfVersion) {
    if (swfVersion <= 4) {
        double v = parseFloatImpl(s);
        return std::isnan(v) ? 0.0 : v;
    }
    if (s.empty()) return kNaN;
    if (swfVersion >= 6) {
        // "0x..." reads as hexadecimal wrapped to a signed 32-bit value; the prefix must
        // open the text and a sign may follow it ("0x-10" is -16, "-0x10" is NaN).
        if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            std::size_t p = 2;
            bool negative = false;
            if (p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
            std::uint32_t bits = 0;
            std::size_t n = readWrapped(s, p, 16, bits);
            if (n == 0 || p + n != s.size()) return kNaN;
            double v = double(std::int32_t(bits));
            return negative ? -v : v;
        }
        std::size_t p = 0;
        bool negative = false;
        if (s[0] == '-' || s[0] == '+') negative = s[0] == '-', p = 1;
        // Octal: only when the string starts with the sign or the zero, and every
        // remaining character is an octal digit.
        if (p < s.size() && s[p] == '0' && s.size() > p + 1) {
            std::uint32_t bits = 0;
            std::size_t n = readWrapped(s, p + 1, 8, bits);
            if (p + 1 + n == s.size()) {
                double v = double(std::int32_t(bits));
                return negative ? -v : v;
            }
        }
    }
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return strictDecimal(s.substr(i));
}

template <typename Char>
double parseIntImpl(std::basic_string_view<Char> s, std::optional<double> radixArg) {
    int radix = 0;
    if (radixArg) {
        double r = *radixArg;
        if (std::isnan(r)) return kNaN;
        r = std::trunc(r);
        if (r < 2 || r > 36) return kNaN;
        radix = int(r);
    }
    auto isX = [](Char c) { return c == 'x' || c == 'X'; };
    std::size_t i = 0;
    bool negative = false;
    if (s.size() >= 2 && s[0] == '0' && isX(s[1])) {
        // "0x" counts only at the very start; blanks and a sign may follow it ("0x -100"
        // is -256). With an explicit radix the prefix is skipped all the same.
        i = 2;
        if (radix == 0) radix = 16;
        while (i < s.size() && isBlank(s[i])) ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    } else if (s.size() >= 3 && (s[0] == '+' || s[0] == '-') && s[1] == '0' && isX(s[2])) {
        // A sign before "0x" is dropped, and the reference player then reads the "0x..."
        // as plain digits, which only radix 34 and up can hold.
        if (radix < 34) return kNaN;
        i = 1;
    } else {
        while (i < s.size() && isBlank(s[i])) ++i;
        bool atStart = i == 0;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (radix == 0) {
            // A leading zero means octal only at the start of the text (after a sign at
            // most) and only when octal digits fill the rest of it.
            bool octal = atStart && i + 1 < s.size() && s[i] == '0';
            for (std::size_t k = i + 1; octal && k < s.size(); ++k) octal = s[k] >= '0' && s[k] <= '7';
            radix = octal ? 8 : 10;
        }
    }
    double value = 0;
    std::size_t digits = 0;
    for (; i < s.size(); ++i) {
        int d = digitValue(s[i]);
        if (d >= radix) break;
        value = value * radix + d;
        ++digits;
    }
    if (digits == 0) return kNaN;
    return negative ? -value : value;
}

}  // namespace

std::string numberToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // 15 significant digits with the exponent after rounding.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    std::size_t ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    bool negative = s[0] == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (s[k] != '.') digits += s[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        out += digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    }
    return out;
}

std::string numberToStringRadix(double value, int radix) {
    if (radix == 10 || radix < 2 || radix > 36) return numberToString(value);
    std::int32_t n;
    if (std::isnan(value) || std::isinf(value) || value >= 2147483648.0 || value < -2147483648.0)
        n = std::numeric_limits<std::int32_t>::min();
    else
        n = std::int32_t(value);
    if (n == 0) return "0";
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string rev;
    bool negative = n < 0;
    if (n == std::numeric_limits<std::int32_t>::min()) {
        // The player negates the value and then takes digits of what is still negative,
        // which indexes before '0' in its digit table.
        while (n != 0) {
            int d = n % radix;  // zero or negative
            rev += char('0' + d);
            n /= radix;
        }
    } else {
        if (negative) n = -n;
        while (n != 0) {
            rev += kDigits[n % radix];
            n /= radix;
        }
    }
    std::string out = negative ? "-" : "";
    out.append(rev.rbegin(), rev.rend());
    return out;
}

double stringToNumber(std::string_view text, int swfVersion) { return stringToNumberImpl(text, swfVersion); }
double stringToNumber(std::u16string_view text, int swfVersion) { return stringToNumberImpl(text, swfVersion); }
double parseInt(std::string_view text, std::optional<double> radix) { return parseIntImpl(text, radix); }
double parseInt(std::u16string_view text, std::optional<double> radix) { return parseIntImpl(text, radix); }
double parseFloat(std::string_view text) { return parseFloatImpl(text); }
double parseFloat(std::u16string_view text) { return parseFloatImpl(text); }

double toInteger(double value) {
    if (std::isnan(value) || std::isinf(value)) return 0;
    return std::trunc(value);
}

int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

std::uint32_t toUint32(double value) {
    if (std::isnan(value) || std::isinf(value)) return 0;
    double t = std::fmod(std::trunc(value), 4294967296.0);
    if (t < 0) t += 4294967296.0;
    return std::uint32_t(t);
}

std::int32_t toInt32(double value) { return std::int32_t(toUint32(value)); }

std::optional<std::int32_t> zeroBasedFrame(double number) {
    if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
    return std::int32_t(toUint32(number) - 1u);
}

std::optional<std::int32_t> zeroBasedFrame(std::string_view text) {
    auto digits = [&](std::size_t& i) {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > from;
    };
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (!digits(i)) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (!digits(i)) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return zeroBasedFrame(std::strtod(std::string(text).c_str(), nullptr));
}

std::string escape(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string unescape(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '%') {
            if (i + 2 < bytes.size() && digitValue(bytes[i + 1]) < 16 && digitValue(bytes[i + 2]) < 16) {
                out += char(digitValue(bytes[i + 1]) * 16 + digitValue(bytes[i + 2]));
                i += 2;
            } else {
                // A malformed escape loses the percent sign and the character after it.
                i += 1;
            }
        } else if (c == '+') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

int compareStrings(std::string_view a, std::string_view b) {
    // UTF-8 bytes order as their characters do; only surrogates written one by one
    // (ED A0..BF) would not, so those strings are compared by code point.
    if (a.find('\xED') == std::string_view::npos && b.find('\xED') == std::string_view::npos) return a.compare(b);
    std::u16string x = toUtf16(a), y = toUtf16(b);
    auto next = [](const std::u16string& s, std::size_t& i) -> char32_t {
        char32_t c = s[i++];
        if (c >= 0xD800 && c < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
        return c;
    };
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        char32_t p = next(x, i), q = next(y, j);
        if (p != q) return p < q ? -1 : 1;
    }
    return i < x.size() ? 1 : j < y.size() ? -1 : 0;
}

}  // namespace tintara::movie::avm1
