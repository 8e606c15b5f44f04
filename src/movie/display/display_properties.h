#pragma once

// The display properties every instance answers to scripts: _x to _ymouse,
// plus _parent, _root and _levelN. Names match without regard to case.

#include <string_view>

#include "movie/avm1/value.h"
#include "movie/avm1/vm.h"
#include "movie/display/display_object.h"

namespace tintara::movie::display {

class ScriptBridge;

bool getDisplayProperty(ScriptBridge& bridge, DisplayObject& obj, std::string_view name, avm1::Value& out);
// True when the name is a display property (the value is then taken, or ignored when read-only).
bool setDisplayProperty(ScriptBridge& bridge, DisplayObject& obj, std::string_view name, const avm1::Value& value);
bool isDisplayPropertyName(std::string_view name);
// "_level3", "_flash3" (and the forms the reference player reads as such: "_level", "_level3a").
bool isLevelName(std::string_view name, bool caseSensitive);

}  // namespace tintara::movie::display
