#pragma once

// An edit text instance: its formatted text, the timeline variable it may be
// bound to (the variable's value is what it shows), and its own copy of the
// field's settings, which scripts change (wordWrap, border, textColor, its box...).

#include <optional>
#include <string>

#include "movie/display/display_object.h"
#include "movie/display/rich_text.h"

namespace tintara::movie::display {

enum class AutoSize : std::uint8_t { None, Left, Center, Right };

class EditText : public DisplayObject {
public:
    EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def);

    // The field's settings as they are now (the definition's, as scripts changed them).
    swf::EditTextCharacter field;
    // Whether the definition gave the field a first text.
    bool hadInitialText() const { return hadInitialText_; }

    // The characters as UTF-8, paragraphs ending in '\r'.
    std::string text() const;
    const RichText& rich() const { return rich_; }
    RichText& rich() { return rich_; }
    // Replaces all text by `plain` in the new-text format ("\r\n" and "\n" become '\r').
    void setText(std::string_view plain);
    // Replaces all text by what `html` says, on top of the new-text format.
    void setHtmlText(std::string_view html);
    // The text as HTML (for an html field) in the reference player's form.
    std::string htmlText() const;

    // Variable path ("score", "_root.a.b", "/a:b"); empty when unbound.
    const std::string& variable() const { return variable_; }
    void setVariable(std::string v) { variable_ = std::move(v); }
    // Shows a bound variable's value (as HTML in an html field) unless it already does.
    void showVariableValue(const std::string& value);
    // The field wrote `value` to its variable itself.
    void rememberShownValue(std::string value) {
        shownValue_ = std::move(value);
        shownObject = nullptr;
    }
    // The object the variable held when it was last shown (compared, never followed).
    const void* shownObject = nullptr;

    // The format new text gets (getNewTextFormat); complete.
    TextFormat newFormat;

    // A DefineEditText border draws both a border and a white background; scripts set them apart.
    bool background = false;
    swf::Rgba backgroundColor{255, 255, 255, 255};
    swf::Rgba borderColor{0, 0, 0, 255};
    AutoSize autoSize = AutoSize::None;
    // Scroll position: first visible line (1-based) and horizontal offset in pixels.
    int scroll = 1;
    int hscroll = 0;
    // Selection in UTF-16 units (caret when equal); meaningful while focused.
    std::size_t selectionBegin = 0, selectionEnd = 0;
    std::optional<std::string> restrict;
    bool condenseWhite = false;
    bool mouseWheelEnabled = true;
    std::optional<double> tabIndex;
    std::string antiAliasType = "normal";
    std::string gridFitType = "pixel";
    double sharpness = 0, thickness = 0;

private:
    RichText rich_;
    std::string variable_;
    std::optional<std::string> shownValue_;  // the bound value last shown
    bool hadInitialText_ = false;
};

// The complete format a field's definition gives its text.
TextFormat definitionFormat(const swf::Movie* movie, const swf::EditTextCharacter& def);

}  // namespace tintara::movie::display
