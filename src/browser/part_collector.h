#pragma once

// Collecting a template's parts for the template browser: after the load (which
// runs frame 0), the browser steps the main timeline through frames 1 to
// "_totalframes" while the movie announces its parts with "addpart"; a
// "selectpart" picks one at once and ends the collecting.

#include <functional>
#include <string>
#include <vector>

namespace tintara::movie {
class Player;
}

namespace tintara::browser {

class PartCollector {
public:
    using SelectHandler = std::function<void(int index)>;

    // Called for "selectpart" while collecting, with the part's index; the
    // collecting has ended when it runs.
    void setSelectHandler(SelectHandler handler) { onSelect_ = std::move(handler); }

    // Starts a collection on the player's level-0 movie: clears the parts, then
    // steps frames 1, 2, ... while the frame number is at most "_totalframes".
    // The player's command handler must pass commands to handleCommand().
    void collect(movie::Player& player);

    // "addpart" and "selectpart" (any letter case); true when the command was one of them.
    bool handleCommand(const std::string& command, const std::string& args);

    bool collecting() const { return collecting_; }
    void stopCollecting() { collecting_ = false; }
    const std::vector<std::string>& parts() const { return parts_; }

private:
    bool collecting_ = false;
    std::vector<std::string> parts_;
    SelectHandler onSelect_;
};

}  // namespace tintara::browser
