#pragma once

// An edit text instance: its text, and the timeline variable it may be bound
// to (the variable's value is what it shows).

#include <optional>
#include <string>

#include "movie/display/display_object.h"

namespace tintara::movie::display {

class EditText : public DisplayObject {
public:
    EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def);

    const swf::EditTextCharacter& definition() const { return def_; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Variable path ("score", "_root.a.b", "/a:b"); empty when unbound.
    const std::string& variable() const { return variable_; }
    void setVariable(std::string v) { variable_ = std::move(v); }
    bool html = false;
    std::optional<swf::Rgba> textColor;
    swf::Rect bounds;  // twips, in the instance's own space (autosize may change it)

private:
    const swf::EditTextCharacter& def_;
    std::string text_;
    std::string variable_;
};

}  // namespace tintara::movie::display
