#pragma once

// Selection: the one object that holds the keyboard focus (a text field, button
// or focus-enabled clip) and the selection inside a focused text field.

#include "movie/avm1/realm.h"
#include "movie/display/display_object.h"

namespace tintara::movie::display {

class ScriptBridge;

void registerSelection(avm1::Realm& realm);

// The instance `obj` (or one inside it) leaves the display list: the focus goes nowhere.
void focusedInstanceRemoved(ScriptBridge& bridge, DisplayObject& obj);

}  // namespace tintara::movie::display
