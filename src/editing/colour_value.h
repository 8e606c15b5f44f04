#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace tintara::editing {

// A colour value as the colour dialog and the platform keep it: 0x00BBGGRR,
// red in the low byte, in a signed 32-bit integer; -1 is "no colour".
inline constexpr int kNoColour = -1;

inline QColor colourFromValue(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int valueFromColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The six hexadecimal digits RRGGBB (upper case) of a movie colour text for a
// colour value.
QString ColourToMovieText(int colour);

// "&H" followed by BBGGRR for the digits RRGGBB of a movie colour text. Digits
// short of six are filled up with "0" on the right, so "FF00" is red; digits
// after the sixth are not used.
QString MovieTextToColour(const QString& digits);

// The colour value of an "&H" text made by MovieTextToColour; nothing when the
// six characters are not all hexadecimal digits.
std::optional<int> readColourHex(const QString& ampersandHex);

}  // namespace tintara::editing
