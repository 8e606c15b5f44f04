#pragma once

// TextFormat: a set of character and paragraph attributes, each of which may be
// unset (null to scripts). Text fields keep one complete format per run of text
// and answer getTextFormat with the attributes a whole range shares.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

struct Realm;

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold, italic, underline;
    std::optional<std::string> url, target;
    std::optional<std::string> align;  // "left", "center", "right", "justify"
    std::optional<double> leftMargin, rightMargin, indent, leading, blockIndent;
    std::optional<bool> bullet;
    std::optional<std::vector<double>> tabStops;
    std::optional<bool> kerning;
    std::optional<double> letterSpacing;
    std::optional<std::string> display;

    bool operator==(const TextFormat&) const = default;

    // Takes every attribute `other` sets.
    void mergeFrom(const TextFormat& other);
    // Unsets every attribute in which `other` differs.
    void intersect(const TextFormat& other);
    // Only the paragraph attributes (align, margins, indent, leading, block indent, bullet, tab stops).
    TextFormat paragraphPart() const;
    // Only the character attributes.
    TextFormat characterPart() const;
    bool hasParagraphPart() const { return !(paragraphPart() == TextFormat{}); }
};

// The script object of a TextFormat; its attributes are accessors on TextFormat.prototype.
class TextFormatObject : public Object {
public:
    using Object::Object;
    TextFormat format;
};

// A new TextFormat object holding `format`.
Object* makeTextFormatObject(Vm& vm, const TextFormat& format);
// The format of a TextFormat object, or null for anything else.
const TextFormat* textFormatOf(const Value& v);

// The TextFormat class (registered with the text field classes).
void registerTextFormat(Realm& realm);

// The longest font name a format keeps (in UTF-16 units).
inline constexpr std::size_t kMaxFontNameLength = 64;

}  // namespace tintara::movie::avm1
