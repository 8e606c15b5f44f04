#pragma once

// TextField.prototype's own members: the text properties, the Flash 8 display
// properties, and the formatting methods (getTextFormat, setTextFormat, replaceSel...).

#include "movie/avm1/realm.h"

namespace tintara::movie::display {

// The classes that serve text fields: TextFormat, Selection, TextSnapshot, StyleSheet.
void registerTextClasses(avm1::Realm& realm);

void defineTextFieldMembers(avm1::Realm& realm, avm1::Object* proto);

// A text field's script object is a broadcaster that hears itself first
// (onChanged, onScroller, onSetFocus, onKillFocus).
void initTextFieldObject(avm1::Realm& realm, avm1::Object* field);

}  // namespace tintara::movie::display
