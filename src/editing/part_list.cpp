/*
 * Interprets text sent by the movie: list commands edit the part list in place, while sizes and
 * frames come out as numbers, or as nothing when the text is unusable.
 */
#include "editing/part_list.h"

#include <cmath>

#include "editing/number_text.h"

namespace tintara::editing {

namespace {

std::optional<double> side(QString piece) {
    // Inner spaces go too, so "1 024" reads as 1024.
    const std::optional<double> pixels = readNumber(piece.remove(QLatin1Char(' ')));
    if (!pixels || *pixels < 0) return std::nullopt;
    return pixels;
}

}  // namespace

bool applyPartListCommand(QStringList& parts, const QString& command, const QString& argument) {
    // An unknown name returns false, which lets the caller try its other commands.
    const QString name = command.toLower();
    if (name == QLatin1String("clearitems"))
        parts.clear();
    else if (name == QLatin1String("additem"))
        parts.append(argument);
    else if (name == QLatin1String("addseperator"))
        parts.append(QStringLiteral("-"));
    else
        return false;
    return true;
}

std::optional<QSizeF> setSizePixels(const QString& argument) {
    // Only a small x separates, and pieces after the second are ignored: "320x240x9" gives 320 by
    // 240.
    const QStringList pieces = argument.split(QLatin1Char('x'));
    if (pieces.size() < 2) return std::nullopt;
    const std::optional<double> width = side(pieces.at(0));
    const std::optional<double> height = side(pieces.at(1));
    if (!width || !height) return std::nullopt;
    return QSizeF(*width, *height);
}

std::optional<int> itemFrame(const QString& target) {
    const std::optional<double> number = readNumber(target);
    if (!number) return std::nullopt;
    // Converts a frame counted from 1 to one counted from 0: "5" gives 4.
    return wholeNumber(std::nearbyint(*number - 1));
}

}  // namespace tintara::editing
