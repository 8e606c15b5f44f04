#include "browser/ready_player.h"

#include <exception>

#include "browser/browser_host.h"
#include "platform/player_widget.h"

namespace tintara::browser {

bool readyPlayer(BrowserHost& host, platform::PlayerWidget& player) {
    if (player.hasPlayer()) return true;
    try {
        player.setBaseFolder(host.workingFolder());
    } catch (const std::exception&) {
        return false;  // without a working folder no template can be unpacked either
    }
    return player.hasPlayer();
}

}  // namespace tintara::browser
