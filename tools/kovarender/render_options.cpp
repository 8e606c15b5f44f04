/*
 * Turns a list of arguments into checked RenderOptions. parseRenderOptions walks the list once,
 * pairs each option with the argument after it and passes the value to a small reader that returns
 * something usable or throws BadInput. Changes pile up in the order given, because they are
 * applied in that order, while a repeated single-valued option overwrites the earlier one. The
 * check of --size against --scale waits until the list is done, so their order does not matter.
 */
#include "render_options.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

#include "editing/colour_value.h"

namespace tintara::kovarender {

namespace {

// readEffects compares these with lower-cased input, so a name added here must be in lower case to
// be found.
QString effectName(effects::Effect effect) {
    switch (effect) {
    case effects::Effect::Brightness: return QStringLiteral("brightness");
    case effects::Effect::Invert: return QStringLiteral("invert");
    case effects::Effect::Darkness: return QStringLiteral("darkness");
    case effects::Effect::ShadingBlur: return QStringLiteral("shadingblur");
    case effects::Effect::Blur: return QStringLiteral("blur");
    }
    return {};
}

// Both limits are inclusive. toInt also clears ok for a number that does not fit an int, so
// "3000000000" is refused instead of wrapping round.
int wholeNumber(const QString& option, const QString& text, int minimum, int maximum) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        throw BadInput(QStringLiteral("%1: \"%2\" is not a whole number from %3 to %4")
                           .arg(option, text)
                           .arg(minimum)
                           .arg(maximum));
    return value;
}

// NAME=VALUE; VALUE may be empty for --set only.
std::pair<QString, QString> nameAndValue(const QString& option, const QString& text, bool valueNeeded) {
    // The first "=" splits, so the value may hold more of them: "a=b=c" gives "a" and "b=c".
    // Position 0 means an empty name and -1 means no "=" at all; both are refused. Neither side is
    // trimmed here, so callers that allow spaces trim for themselves.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0 || (valueNeeded && equals == text.size() - 1))
        throw BadInput(QStringLiteral("%1: \"%2\" is not of the form NAME=VALUE").arg(option, text));
    return {text.left(equals), text.mid(equals + 1)};
}

int colourOf(const QString& option, const QString& text) {
    if (std::optional<int> colour = parseColour(text)) return *colour;
    throw BadInput(QStringLiteral("%1: \"%2\" is not a colour (#RRGGBB)").arg(option, text));
}

// An absolute path passes through absoluteFilePath unchanged, so baseFolder matters for relative
// ones only. cleanPath works on the text alone and does not ask whether the file exists.
QString pathFrom(const QString& baseFolder, const QString& path) {
    return QDir::cleanPath(QDir(baseFolder).absoluteFilePath(path));
}

// "Frame=#FF0000,#0000FF,45" gives the item "Frame", the colours 0x000000FF and 0x00FF0000 and an
// angle of 45. The change keeps the raw text in value, but the parsed fields are what the drawing
// uses.
Change gradientChange(const QString& option, const QString& text) {
    auto [item, value] = nameAndValue(option, text, true);
    const QStringList pieces = value.split(QLatin1Char(','));
    if (pieces.size() != 3)
        throw BadInput(QStringLiteral("%1: \"%2\" is not of the form ITEM=#RRGGBB,#RRGGBB,ANGLE").arg(option, text));
    bool ok = false;
    const double angle = pieces[2].trimmed().toDouble(&ok);
    // The finite test has to stand beside the bound: a comparison with NaN is false, so the 1e6
    // test alone would let NaN through.
    if (!ok || !std::isfinite(angle) || std::fabs(angle) > 1e6)
        throw BadInput(QStringLiteral("%1: \"%2\" is not an angle in degrees").arg(option, pieces[2]));
    Change change{Change::Kind::Gradient, option + QLatin1Char(' ') + text, item, value};
    change.colour1 = colourOf(option, pieces[0].trimmed());
    change.colour2 = colourOf(option, pieces[1].trimmed());
    change.angle = float(angle);
    return change;
}

// Each piece fills the slot of its effect, so several --effect options add up and a repeated name
// keeps its last value. Empty pieces are skipped, which makes a trailing comma harmless.
void readEffects(RenderOptions& options, const QString& text) {
    const QString option = QStringLiteral("--effect");
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto [name, value] = nameAndValue(option, piece.trimmed(), true);
        bool known = false;
        for (effects::Effect effect : effects::kEffects) {
            if (name.trimmed().toLower() != effectName(effect)) continue;
            const effects::EffectRange range = effects::effectRange(effect);
            options.effects[std::size_t(effect)] =
                wholeNumber(option + QLatin1Char(' ') + name, value, range.minimum, range.maximum);
            known = true;
        }
        if (!known)
            throw BadInput(QStringLiteral("--effect: unknown effect \"%1\" (brightness, invert, blur, darkness, "
                                          "shadingblur)")
                               .arg(name));
    }
    // This runs after the pieces are read because the limit for darkness is computed from the
    // shading blur, and the two may come in either order. It looks at the values gathered so far,
    // including those of earlier --effect options, so a blur given later tests an earlier darkness
    // again. Without a blur the limit is the one for 0.
    const auto blur = options.effects[std::size_t(effects::Effect::ShadingBlur)];
    const auto darkness = options.effects[std::size_t(effects::Effect::Darkness)];
    const int maximum = effects::darknessMaximum(blur.value_or(0));
    if (darkness && *darkness > maximum)
        throw BadInput(QStringLiteral("--effect darkness: %1 is over %2, the most while the shading is blurred")
                           .arg(*darkness)
                           .arg(maximum));
}

QSize sizeOf(const QString& text) {
    // Nine digits at most fit an int, so the toInt calls below cannot overflow. The form accepts "
    // 640 X 480 " with its spaces, while "0x100" matches it and is then refused for its zero
    // width. The upper limit on a side is left to renderSize.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,9})\\s*[xX]\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
        throw BadInput(QStringLiteral("--size: \"%1\" is not of the form WIDTHxHEIGHT").arg(text));
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

double scaleOf(const QString& text) {
    bool ok = false;
    const double scale = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(scale) || scale <= 0 || scale > 1e4)
        throw BadInput(QStringLiteral("--scale: \"%1\" is not a positive number").arg(text));
    return scale;
}

}  // namespace

// Exactly six digits are needed, so "#F00" gives nullopt. The prefix is dropped before the
// conversion, and "#FF0000" comes out as 0x000000FF, with red in the low byte.
std::optional<int> parseColour(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(#|0x|0X)?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // Through the movie colour text, as the window reads a colour a movie holds.
    return editing::readColourHex(editing::MovieTextToColour(m.captured(2)));
}

RenderOptions parseRenderOptions(const QStringList& arguments, const QString& baseFolder) {
    RenderOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as a template path. Values do not reach this test, because they are
        // consumed together with their option below.
        if (!argument.startsWith(QLatin1String("-")) || argument == QLatin1String("-")) {
            if (!options.templatePath.isEmpty())
                throw BadInput(QStringLiteral("\"%1\": only one template may be given").arg(argument));
            options.templatePath = pathFrom(baseFolder, argument);
            continue;
        }
        if (i + 1 >= arguments.size()) throw BadInput(QStringLiteral("%1: a value is missing").arg(argument));
        // Advancing i here is what keeps the value from being read as the next option, so a value
        // may itself begin with "-". The text in shown goes into the change and names it in later
        // error messages.
        const QString value = arguments[++i];
        const QString shown = argument + QLatin1Char(' ') + value;
        if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            options.output = pathFrom(baseFolder, value);
        } else if (argument == QLatin1String("--part")) {
            options.part = wholeNumber(argument, value, 1, 1000000);
        } else if (argument == QLatin1String("--set")) {
            auto [name, text] = nameAndValue(argument, value, false);
            options.changes.push_back({Change::Kind::Set, shown, name, text});
        } else if (argument == QLatin1String("--colour") || argument == QLatin1String("--plain")) {
            auto [item, text] = nameAndValue(argument, value, true);
            Change change{argument == QLatin1String("--colour") ? Change::Kind::Colour : Change::Kind::Plain, shown,
                          item, text};
            change.colour1 = colourOf(argument, text);
            options.changes.push_back(change);
        } else if (argument == QLatin1String("--image")) {
            auto [item, file] = nameAndValue(argument, value, true);
            options.changes.push_back({Change::Kind::Image, shown, item, pathFrom(baseFolder, file)});
        } else if (argument == QLatin1String("--gradient")) {
            options.changes.push_back(gradientChange(argument, value));
        } else if (argument == QLatin1String("--goto")) {
            // The caption is taken whole, without splitting at "=", so it may contain that
            // character; the change's value stays empty.
            options.changes.push_back({Change::Kind::Goto, shown, value, {}});
        } else if (argument == QLatin1String("--effect")) {
            readEffects(options, value);
        } else if (argument == QLatin1String("--size")) {
            options.size = sizeOf(value);
        } else if (argument == QLatin1String("--scale")) {
            options.scale = scaleOf(value);
        } else if (argument == QLatin1String("--quality")) {
            options.quality = wholeNumber(argument, value, 1, 100);
        } else if (argument == QLatin1String("--frames")) {
            options.frames = wholeNumber(argument, value, 0, 100000);
        } else {
            throw BadInput(QStringLiteral("%1: unknown option").arg(argument));
        }
    }
    if (options.templatePath.isEmpty()) throw BadInput(QStringLiteral("no template given"));
    if (options.output.isEmpty()) throw BadInput(QStringLiteral("-o: no output file given"));
    if (options.size && options.scale) throw BadInput(QStringLiteral("--size and --scale: give one of them"));
    return options;
}

}  // namespace tintara::kovarender
