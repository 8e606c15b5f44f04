/*
 * Converts between integer colours with red in the low byte, movie text with red first and "&H"
 * text with blue first; swapping the outer digit pairs turns one text order into the other.
 */
#include "editing/colour_value.h"

#include <algorithm>

namespace tintara::editing {

namespace {

constexpr int kDigits = 6;

// Pairs 3, 2, 1 of a six-character text: swaps the first and last colour byte.
QString swapOuterPairs(const QString& six) { return six.mid(4, 2) + six.mid(2, 2) + six.mid(0, 2); }

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

QString ColourToMovieText(int colour) {
    // Red, 0x0000FF, gives "FF", is padded to "0000FF" and swapped to "FF0000". The unsigned cast
    // turns -1 into eight F digits, of which six are used.
    const QString hex = QString::number(quint32(colour), 16).toUpper();
    return swapOuterPairs(hex.rightJustified(kDigits, QLatin1Char('0')));
}

QString MovieTextToColour(const QString& digits) {
    return QStringLiteral("&H") + swapOuterPairs(digits.leftJustified(kDigits, QLatin1Char('0')));
}

std::optional<int> readColourHex(const QString& ampersandHex) {
    if (!ampersandHex.startsWith(QLatin1String("&H"))) return std::nullopt;
    const QString digits = ampersandHex.mid(2);
    // One to six digits pass, at most 0xFFFFFF, so the conversion below cannot overflow.
    if (digits.isEmpty() || digits.size() > kDigits || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    return digits.toInt(nullptr, 16);
}

}  // namespace tintara::editing
