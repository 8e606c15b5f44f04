#pragma once

// addListener / removeListener for the objects that broadcast events (Key, Mouse,
// Stage): the listeners live in a hidden `_listeners` array, as AsBroadcaster keeps
// them, and broadcastEvent calls a method on each.

#include <span>
#include <string_view>

#include "movie/avm1/realm.h"

namespace tintara::movie::avm1 {

// Gives `target` an empty `_listeners` array and the addListener, removeListener and
// broadcastMessage methods.
void makeBroadcaster(Realm& realm, Object* target);

// The AsBroadcaster class (initialize, addListener, removeListener, broadcastMessage).
void registerAsBroadcaster(Realm& realm);

// Calls `event` on every listener of `source` (from outside any script).
void broadcastEvent(Vm& vm, Object* source, std::string_view event, std::span<const Value> args);

}  // namespace tintara::movie::avm1
