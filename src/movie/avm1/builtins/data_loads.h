#pragma once

// Text files that XML.load (and the like) ask for. They arrive after the frame
// that asked (the player calls completeDataLoads), read through the host, which
// gives local files only; the target then hears onData(text), or onData() with
// nothing when the file could not be read.

#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

class Object;
class Vm;

void queueDataLoad(Vm& vm, Object* target, Str url);
// A load that fails when it completes (sending has nowhere to go).
void queueFailedLoad(Vm& vm, Object* target);
// Delivers every load queued so far, in the order asked. Call it from outside any script.
void completeDataLoads(Vm& vm);

}  // namespace tintara::movie::avm1
