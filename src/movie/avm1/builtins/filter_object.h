#pragma once

// flash.filters.*: script objects that hold one filter's settings, clamped as the
// reference player clamps them, and their conversion to and from the filter records
// that PlaceObject3 stores and the renderer draws (MovieClip.filters uses both).

#include <optional>

#include "movie/avm1/object.h"
#include "movie/swf/records.h"

namespace tintara::movie::avm1 {

class Vm;
struct Realm;

// The settings of a filter object as a record; none for an object that is not a
// filter or has no record form (DisplacementMapFilter).
std::optional<swf::Filter> filterRecordOf(Vm& vm, const Value& value);

// A new filter object of the matching class holding the record's settings.
Object* makeFilterObject(Vm& vm, const swf::Filter& filter);

void registerFilters(Realm& realm);

}  // namespace tintara::movie::avm1
