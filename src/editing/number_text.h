#pragma once

#include <QString>

#include <cmath>
#include <optional>

namespace tintara::editing {

// A number sent as text by a movie ("12", " 3.5 ", "1e2"); nothing for any text
// that is not one finite number.
inline std::optional<double> readNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A frame or index read from a movie, kept well inside int so that the
// arithmetic after it cannot overflow; beyond that it names nothing anyway.
inline constexpr double kLargestWholeNumber = 1e9;

inline std::optional<int> wholeNumber(double value) {
    if (std::fabs(value) > kLargestWholeNumber) return std::nullopt;
    return int(value);
}

}  // namespace tintara::editing
