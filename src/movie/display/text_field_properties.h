#pragma once

// The properties a text field answers besides the display ones (text, htmlText,
// variable, textColor, scroll, the layout flags...): accessors on
// TextField.prototype, so that they reach any object whose prototype chain holds
// it and read undefined on objects that are no text field.

#include <string_view>

#include "movie/avm1/vm.h"  // before any Qt header: Qt defines "slots"
#include "movie/display/edit_text.h"

namespace tintara::movie::display {

class ScriptBridge;

void defineTextFieldProperties(avm1::Realm& realm, avm1::Object* proto);

// _width and _height of a field change its box, not its scale; true when taken.
bool setTextFieldBoxProperty(avm1::Vm& vm, EditText& text, std::string_view name, const avm1::Value& value);

// Fits an auto-sized field's box to its text (after its text or layout changed).
void fitTextFieldToText(EditText& text);

// A field was bound to its variable: the variable shows, or takes the field's first text.
void bindVariable(ScriptBridge& bridge, EditText& text);

// The text a field shows, after taking its bound variable's current value.
void refreshBoundText(ScriptBridge& bridge, EditText& text);

// Scroll metrics of the laid-out text: lines in all, and the last scroll position.
struct ScrollMetrics {
    int lines = 1;    // laid-out lines
    int visible = 1;  // lines that fit in the box
    int maxScroll = 1;
    int maxHScroll = 0;  // pixels
};
ScrollMetrics scrollMetrics(const EditText& text);

}  // namespace tintara::movie::display
