#pragma once

// An edit text instance: its text, the timeline variable it may be bound to
// (the variable's value is what it shows), and its own copy of the field's
// settings, which scripts change (wordWrap, border, textColor, its box...).

#include <optional>
#include <string>

#include "movie/display/display_object.h"

namespace tintara::movie::display {

enum class AutoSize : std::uint8_t { None, Left, Center, Right };

class EditText : public DisplayObject {
public:
    EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def);

    // The field's settings as they are now (the definition's, as scripts changed them).
    swf::EditTextCharacter field;
    // Whether the definition gave the field a first text.
    bool hadInitialText() const { return hadInitialText_; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Variable path ("score", "_root.a.b", "/a:b"); empty when unbound.
    const std::string& variable() const { return variable_; }
    void setVariable(std::string v) { variable_ = std::move(v); }

    // The text as shown: HTML reduced to its characters and line breaks.
    std::string plainText() const;

    // A DefineEditText border draws both a border and a white background; scripts set them apart.
    bool background = false;
    swf::Rgba backgroundColor{255, 255, 255, 255};
    swf::Rgba borderColor{0, 0, 0, 255};
    AutoSize autoSize = AutoSize::None;

private:
    std::string text_;
    std::string variable_;
    bool hadInitialText_ = false;
};

}  // namespace tintara::movie::display
