#pragma once

// TextSnapshot and MovieClip.getTextSnapshot (after MovieClip is registered).

#include "movie/avm1/realm.h"

namespace tintara::movie::display {

void registerTextSnapshot(avm1::Realm& realm);

}  // namespace tintara::movie::display
