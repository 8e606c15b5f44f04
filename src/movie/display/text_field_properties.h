#pragma once

// The properties a text field answers besides the display ones: text,
// htmlText, variable, textColor and the layout flags.

#include <string_view>

#include "movie/avm1/vm.h"  // before any Qt header: Qt defines "slots"
#include "movie/display/edit_text.h"

namespace tintara::movie::display {

class ScriptBridge;

bool getTextFieldProperty(ScriptBridge& bridge, EditText& text, std::string_view name, avm1::Value& out);
bool setTextFieldProperty(ScriptBridge& bridge, EditText& text, std::string_view name, const avm1::Value& value);

}  // namespace tintara::movie::display
