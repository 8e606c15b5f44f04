#pragma once

// Collecting a template's parts for the template browser: the collecting starts
// before the movie is loaded, so that the parts its first frame announces with
// "addpart" count as well (frame 0 runs inside the load); then the browser
// steps the main timeline through frames 1 to "_totalframes" while the movie
// announces the others. A "selectpart" picks one at once and ends the collecting.

#include <functional>
#include <string>
#include <vector>

namespace tintara::movie {
class Player;
}

namespace tintara::browser {

class PartCollector {
public:
    using AddHandler = std::function<void(const std::string& part)>;
    using SelectHandler = std::function<void(int index)>;

    // Called for "addpart" while collecting, after the part was added.
    void setAddHandler(AddHandler handler) { onAdd_ = std::move(handler); }
    // Called for "selectpart" while collecting, with the part's index; the
    // collecting has ended when it runs.
    void setSelectHandler(SelectHandler handler) { onSelect_ = std::move(handler); }

    // Forgets the parts and starts collecting.
    void start();
    // Steps frames 1, 2, ... while the frame number is at most "_totalframes",
    // read anew at every step. The player's command handler must pass commands
    // to handleCommand().
    static void stepFrames(movie::Player& player);

    // "addpart" and "selectpart" (any letter case); true when the command was one of them.
    bool handleCommand(const std::string& command, const std::string& args);

    bool collecting() const { return collecting_; }
    void stopCollecting() { collecting_ = false; }
    const std::vector<std::string>& parts() const { return parts_; }

private:
    bool collecting_ = false;
    std::vector<std::string> parts_;
    AddHandler onAdd_;
    SelectHandler onSelect_;
};

}  // namespace tintara::browser
