#pragma once

// What the display list needs from the script engine. The stage calls these
// while it runs its queue; a stage without scripts (no engine attached) just
// builds and draws its display list.

#include <cstdint>
#include <span>

namespace tintara::movie::display {

class DisplayObject;
class Sprite;

class Scripting {
public:
    virtual ~Scripting() = default;
    // A DoAction of clip's timeline, run with the clip as its target.
    virtual void runFrameScript(Sprite& clip, std::span<const std::uint8_t> code) = 0;
    // A DoInitAction: run once, with the sprite's timeline owner (a level root) as target.
    virtual void runInitScript(Sprite& owner, std::span<const std::uint8_t> code) = 0;
    // Clip event of one kind (swf::clip_event bit): the PlaceObject clip actions with that
    // bit, then the matching onXxx method of the instance's object.
    virtual void runClipEvent(DisplayObject& obj, std::uint32_t event) = 0;
    // A new instance joined a display list (its name becomes a member of the parent's object).
    virtual void instanceCreated(DisplayObject& obj) = 0;
    // An instance left its display list (after its unload event was queued).
    virtual void instanceRemoved(DisplayObject& obj) = 0;
    // The class registered for the instance's symbol constructs it (ahead of its scripts).
    virtual void runConstructor(DisplayObject& obj) = 0;
    // Whether the instance, or one inside it, has an unload handler: its removal then waits
    // for the next frame.
    virtual bool delaysRemoval(DisplayObject& obj) = 0;
};

}  // namespace tintara::movie::display
