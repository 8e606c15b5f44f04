#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "effects/effect_values.h"

namespace tintara::kovarender {

// A bad input: one message naming the option, the row or the file.
class BadInput : public std::runtime_error {
public:
    explicit BadInput(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One change to the template, applied in the order given: a later one may find
// the part list that an earlier frame jump brought.
struct Change {
    enum class Kind { Set, Colour, Image, Gradient, Plain, Goto };
    Kind kind;
    QString option;  // as given, for messages: "--colour Frame=#FF0000"
    QString name;    // the variable or the item's caption
    QString value;   // the text after "=", a file for images
    int colour1 = 0, colour2 = 0;  // colour values (0x00BBGGRR)
    float angle = 0;
};

struct RenderOptions {
    QString templatePath;
    QString output;
    int part = 1;  // from 1
    std::vector<Change> changes;
    std::array<std::optional<int>, std::size(effects::kEffects)> effects{};  // by Effect
    std::optional<QSize> size;
    std::optional<double> scale;
    int quality = 90;
    std::optional<int> frames;
};

// Reads the options of one render (the command line without the program, or a
// job's row as arguments). Relative paths are taken from baseFolder. Throws BadInput.
RenderOptions parseRenderOptions(const QStringList& arguments, const QString& baseFolder);

// "#RRGGBB" (the "#" optional, or "0x") as a colour value 0x00BBGGRR.
std::optional<int> parseColour(const QString& text);

}  // namespace tintara::kovarender
