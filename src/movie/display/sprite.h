#pragma once

// A sprite (movie clip): a display list of children by depth and a timeline
// of frames whose control tags build that list. A level root is a sprite
// whose timeline is a whole movie's main timeline.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "movie/display/display_object.h"

namespace tintara::movie::display {

class Sprite : public DisplayObject {
public:
    // A sprite of a movie's dictionary (characterId), or a movie's main timeline (characterId 0,
    // frames = movie->frames).
    Sprite(std::shared_ptr<const swf::Movie> movie, std::uint16_t characterId, const std::vector<swf::Frame>* frames,
           int totalFrames);

    // ---- display list ---------------------------------------------------
    using ChildMap = std::map<int, std::shared_ptr<DisplayObject>>;
    const ChildMap& children() const { return children_; }
    DisplayObject* childAt(int depth) const;
    // First child with this instance name (case-insensitive when the movie is version 6 or older).
    DisplayObject* childByName(const std::string& name) const;
    // By the name rule of the code that asks (case folds below version 7).
    DisplayObject* childByName(std::string_view name, bool caseSensitive) const;
    // Children newest first: the order frames and events run in.
    std::vector<std::shared_ptr<DisplayObject>> executionOrder() const;

    // Puts obj at depth (replacing nothing: the caller checks). Counts against the stage's cap;
    // returns false when the cap is reached or this sprite is nested as deep as clips go.
    bool addChild(std::shared_ptr<DisplayObject> obj, int depth);
    // Takes the child at depth off the list, telling the scripts (unload). With `mayDelay`, a
    // child with unload handlers stays until the next frame at a negative depth (pendingRemoval).
    void removeChildAt(int depth, bool mayDelay = true);
    // Takes a child off the list for good (the end of a delayed removal).
    void finishRemoval(DisplayObject& obj);
    void swapChildren(int depthA, int depthB);
    int nextHighestDepth() const;  // AS depth

    // ---- timeline -------------------------------------------------------
    int currentFrame() const { return currentFrame_; }  // 1-based; 0 before the first frame
    // A clip made by script has no frames of its own: it stays before its first frame (0)
    // until a script moves it.
    bool hasTimeline() const { return frames_ != nullptr; }
    int totalFrames() const { return totalFrames_; }
    int framesLoaded() const { return totalFrames_; }
    bool playing() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // 1-based frame of a label, matched without regard to case.
    std::optional<int> frameOfLabel(const std::string& label) const;
    // The tags of frame `frame` (1-based), or null past the end.
    const swf::Frame* frameAt(int frame) const;
    // The label of the frame, or of the last labelled frame before it.
    std::string currentLabel() const;

    // Runs the first frame of a new sprite (its children appear, its scripts are queued).
    void enterFirstFrame();
    // Sprites placed by the last timeline step get their load event, first frame and
    // construction, in the order they were placed, after the placing frame's own scripts.
    void settleNewborn();
    // One tick of this sprite's timeline: the next frame, or frame 1 at the end when it loops.
    void advanceTimeline();
    // Jumps to frame (1-based, clamped), rebuilding the display list; queues the frame's scripts
    // unless told not to.
    void gotoFrame(int frame, bool thenPlay, bool frameScripts = true);
    // A script's jump (gotoAndPlay, gotoAndStop and their actions): a frame before the first
    // goes nowhere and leaves the play state as it is; a frame past the end shows the last
    // without running its scripts (as the reference player does).
    void gotoFrameFromScript(std::int64_t frame, bool thenPlay);
    // nextFrame and prevFrame: one frame on or back and stop; at the end (or the start) nothing.
    void stepFrameFromScript(int step);
    // Queues enterFrame for the tree, children before their parent.
    void queueEnterFrames();
    // One timeline step of this sprite, then of the children it had before the step.
    void advanceTree();

    // Level number for a level root, -1 otherwise.
    int level() const { return level_; }
    void setLevel(int level, Stage* stage) {
        level_ = level;
        stage_ = stage;
    }
    Stage* levelStage() const { return stage_; }

    // The size of the file a loaded movie or picture came from (0: not loaded from a file).
    std::uint32_t fileBytes = 0;
    // Content taken away by unloadMovie, or by a load of a file that is not there: the clip
    // then has no frames at all, and a failed load reports -1 frames loaded and bytes in all.
    enum class Emptied : std::uint8_t { No, Unloaded, LoadFailed };
    Emptied emptied = Emptied::No;
    // _lockroot: _root inside this clip is the clip itself.
    bool lockRoot = false;

    // Drawing API content (createEmptyMovieClip + lineTo ...), drawn beneath the children. A
    // change makes a new shape, so what holds the old one sees it unchanged.
    std::shared_ptr<swf::Shape> drawing;
    std::shared_ptr<void> drawingPen;  // drawing_api.cpp's pen state

private:
    struct PendingPlace;  // goto merge state of one depth
    void runFrameTags(int frame, bool queueScripts);
    void placeObject(const swf::PlaceObject& po, int frame);
    void createAt(const swf::PlaceObject& po, int frame);
    void modifyAt(DisplayObject& obj, const swf::PlaceObject& po, int frame);
    void queueFrameScripts(int frame);
    void gotoForward(int frame, bool frameScripts);
    void gotoBackward(int frame, bool frameScripts);
    // Makes the merged display list and queues the target frame's scripts (frame becomes current).
    void applyMerged(std::map<int, PendingPlace>& merged, int frame, bool frameScripts);

    const std::vector<swf::Frame>* frames_;
    int totalFrames_;
    int currentFrame_ = 0;
    bool playing_ = true;
    ChildMap children_;
    std::vector<std::shared_ptr<Sprite>> newborn_;
    int level_ = -1;
    Stage* stage_ = nullptr;
};

class MovieImports;

// A new instance of a dictionary character, or null for ids that are not displayable. An id
// the movie imports (`imports`) makes an instance of the library movie's character.
std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const swf::Movie>& movie, std::uint16_t characterId,
                                           const MovieImports* imports = nullptr);

}  // namespace tintara::movie::display
