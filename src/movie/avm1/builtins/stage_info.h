#pragma once

// What Stage needs from the player: the movie's stage size in pixels. The player's
// Host implements this as well (found with a dynamic_cast of vm.host()); without it
// the stage reads 0 by 0.

namespace tintara::movie::avm1 {

class StageInfo {
public:
    virtual ~StageInfo() = default;
    virtual double stageWidth() = 0;
    virtual double stageHeight() = 0;
};

}  // namespace tintara::movie::avm1
