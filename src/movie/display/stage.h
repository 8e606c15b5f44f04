#pragma once

// The levels of one player and the frame loop over them: the timeline of
// every sprite advances, and the scripts this queues run in the order the
// reference player runs them.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "movie/display/movie_imports.h"
#include "movie/display/scripting.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

struct QueuedScript {
    enum class Kind : std::uint8_t { Frame, Init, Construct, ClipEvent };
    Kind kind = Kind::Frame;
    std::shared_ptr<DisplayObject> target;
    const std::vector<std::uint8_t>* code = nullptr;  // Frame: bytecode inside target's movie
    std::uint32_t event = 0;                           // ClipEvent: swf::clip_event bit
};

class Stage {
public:
    Stage();

    // ---- levels ---------------------------------------------------------
    // Puts a movie's main timeline on a level (replacing what was there) and runs its first
    // frame, scripts included.
    // `beforeFirstFrame` sees the root before its first frame (the loader's query variables).
    // Without `runScripts` the first frame's scripts stay queued (loads completing together).
    Sprite& loadLevel(int level, std::shared_ptr<const swf::Movie> movie,
                      const std::function<void(Sprite&)>& beforeFirstFrame = {}, bool runScripts = true);
    void unloadLevel(int level);
    Sprite* level(int n) const;
    const std::map<int, std::shared_ptr<Sprite>>& levels() const { return levels_; }

    // ---- frame loop -----------------------------------------------------
    // One frame of every level, then the queued scripts.
    void tick();
    // The number of ticks run; level roots made in a tick skip its timeline step.
    std::uint64_t tickCount() const { return ticks_; }
    void queue(QueuedScript s);
    // Runs queued scripts until none are left (scripts may queue more).
    void runQueue();
    // DoInitAction of a sprite runs at most once per movie, ahead of the frame scripts queued.
    bool claimInitAction(const swf::Movie* movie, std::uint16_t spriteId);
    void queueInit(Sprite& owner, const std::vector<std::uint8_t>& code);
    // Constructors of registered classes run with the init actions, ahead of frame scripts.
    void queueConstruct(DisplayObject& obj);

    // Characters the loaded movies import from library movies.
    MovieImports& imports() { return imports_; }

    // The address a loaded movie or picture came from: the _url of its clips. Movies given
    // as bytes have none of their own and answer "file:///test.swf".
    void setMovieUrl(const std::shared_ptr<const swf::Movie>& movie, std::string url);
    std::string movieUrl(const swf::Movie* movie) const;

    // Whether focused objects show the focus rectangle: one setting for the whole stage (the
    // levels' _focusrect), kept across loads.
    bool focusRect = true;

    void setScripting(Scripting* s) { scripting_ = s; }
    Scripting* scripting() const { return scripting_; }

    // Lines of the debug player's warnings (and trace output, through the scripts).
    std::function<void(const std::string&)> output;
    void warn(const std::string& line) {
        if (output) output(line);
    }

    // ---- instance bookkeeping -------------------------------------------
    std::uint64_t nextSeq() { return ++seq_; }
    std::uint64_t currentSeq() const { return seq_; }
    // "instanceN" names for unnamed instances.
    std::string nextInstanceName() { return "instance" + std::to_string(++instanceNames_); }
    // The cap on live display objects per stage.
    bool reserveObject();
    void releaseObject() {
        if (objectCount_ > 0) --objectCount_;
    }
    std::size_t objectCount() const { return objectCount_; }

    // Called when an instance joins or leaves a list (scripts bind names, queue events).
    // An unnamed instance gets an "instanceN" name unless its placement named it (even "").
    void instanceCreated(DisplayObject& obj, bool nameGiven = false);
    void instanceRemoved(DisplayObject& obj, bool queueUnload = true);
    // An instance whose removal waits for the start of the next frame.
    void removeLater(std::shared_ptr<DisplayObject> obj) { pendingRemovals_.push_back(std::move(obj)); }

private:
    void finishPendingRemovals();

    std::map<int, std::shared_ptr<Sprite>> levels_;
    std::vector<std::shared_ptr<DisplayObject>> pendingRemovals_;
    std::deque<QueuedScript> initQueue_;
    std::deque<QueuedScript> queue_;
    std::set<std::pair<const swf::Movie*, std::uint16_t>> initActionsRun_;
    Scripting* scripting_ = nullptr;
    MovieImports imports_;
    std::map<const swf::Movie*, std::pair<std::weak_ptr<const swf::Movie>, std::string>> movieUrls_;
    std::uint64_t seq_ = 0;
    int instanceNames_ = 0;
    std::size_t objectCount_ = 0;
    bool runningQueue_ = false;
    std::uint64_t ticks_ = 0;
};

}  // namespace tintara::movie::display
