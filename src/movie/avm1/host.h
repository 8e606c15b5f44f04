#pragma once

// What the interpreter needs from the timeline side. The player implements it;
// tests implement a small fake. Clips are passed as their script objects
// (Objects whose isDisplayObject() is true); the host knows the display object
// behind each one.
//
// Property access on clips (`_x`, child instance names, `_parent`, `_root`,
// GetProperty/SetProperty by index, which the interpreter maps to those names)
// goes through the clip object's own hooks (Object::getOwn / setHook), not
// through this interface.

#include <optional>
#include <string>
#include <string_view>

#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

class Object;
class Tracer;

struct DragBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // One trace line, already formatted (undefined as "undefined", "\r" as "\n").
    // The player also routes the interpreter's warnings ("Warning: ...") here.
    virtual void trace(std::string_view message) = 0;

    // The clip at _levelN, or null.
    virtual Object* level(int n) = 0;

    // Timeline control of one clip. Frames are 0-based here.
    virtual void gotoFrame(Object* clip, int frame, bool play) = 0;
    // False when the clip has no such label (the goto then does nothing).
    virtual bool gotoLabel(Object* clip, std::string_view label, bool play) = 0;
    virtual void play(Object* clip) = 0;
    virtual void stop(Object* clip) = 0;
    virtual void nextFrame(Object* clip) = 0;
    virtual void prevFrame(Object* clip) = 0;
    // Frames of the clip that are loaded (WaitForFrame); all of them once read.
    virtual int framesLoaded(Object* clip) = 0;

    // The Call action: runs the actions of `frame` (a number or a label) of the clip
    // now, without going there.
    virtual void callFrame(Object* clip, std::string_view frame) {
        (void)clip;
        (void)frame;
    }

    // duplicateMovieClip / removeMovieClip as the timeline actions do them.
    virtual void cloneSprite(Object* source, std::string_view newName, int depth) = 0;
    virtual void removeSprite(Object* clip) = 0;
    virtual void startDrag(Object* clip, bool lockCenter, std::optional<DragBounds> bounds) = 0;
    virtual void endDrag() = 0;

    // GetURL and GetURL2. `method`: 0 none, 1 GET, 2 POST. "FSCommand:..." urls are
    // commands; loadTarget/loadVariables come from GetURL2's flags (loadMovie,
    // loadVariables); `target` is the level ("_level1") or the clip path.
    virtual void getUrl(std::string_view url, std::string_view target, int method, bool loadTarget,
                        bool loadVariables) = 0;

    // The path of a clip as TargetPath and String(clip) print it ("_level0.a.b").
    virtual Str targetPath(Object* clip) = 0;

    // Milliseconds since the movie started.
    virtual double timer() = 0;

    // A text file a script loads (XML.load) by its url, relative to the movie; nothing
    // when it is missing or not allowed. Local files only.
    virtual std::optional<std::string> readFile(std::string_view url) {
        (void)url;
        return std::nullopt;
    }

    virtual void toggleQuality() {}
    virtual void stopSounds() {}

    // A script run was stopped (the frame's time or a backstop count, after which the
    // movie's scripts stay disabled; the heap or string cap, which stops only that run).
    // Called once for each run that is stopped.
    virtual void scriptAborted(std::string_view reason) = 0;
};

}  // namespace tintara::movie::avm1
