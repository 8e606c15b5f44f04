#pragma once

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::browser {

class BrowserHost;

// The browser's players get their engine at their first use: making one costs
// about as much as loading a template, and an opening may need none of them
// (every catalogue entry known from before, no template selected). False when
// the player cannot have one (no working folder).
bool readyPlayer(BrowserHost& host, platform::PlayerWidget& player);

}  // namespace tintara::browser
