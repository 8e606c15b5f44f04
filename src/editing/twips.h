#pragma once

#include "platform/twips.h"

namespace tintara::editing {

using platform::twipsToPixels;

}  // namespace tintara::editing
