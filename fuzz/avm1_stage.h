#pragma once

// The fixed stage the AVM1 fuzz target runs its action bytes on: a two-frame clip
// "mc" that runs the actions on load, a text field "tf" bound to the variable "v"
// and a shape. Frame 1 runs the actions too; frame 2 replaces "mc" by a new instance
// (functions defined in the old one's events outlive it). The first input byte picks
// the SWF version (5 to 8), the rest are the actions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "movie/swf/writer.h"

namespace tintara::fuzz {

inline std::vector<std::uint8_t> avm1StageMovie(std::uint8_t versionByte, std::span<const std::uint8_t> actions) {
    namespace swf = movie::swf;
    const std::uint8_t version = std::uint8_t(5 + versionByte % 4);
    swf::MovieWriter w({.version = version, .stage = {0, 2000, 0, 1500}, .frameRate = 12});
    // Recursion 256 deep, runs stopped after a second: runaway inputs stay quick.
    const std::uint8_t limits[] = {0x00, 0x01, 0x01, 0x00};
    w.tag(swf::TagCode::ScriptLimits, limits);
    w.defineShape(1, swf::rectangleShape({0, 400, 0, 300}, {200, 30, 30, 255}));
    w.defineSprite(2, [&](swf::SpriteWriter& s) {
        s.place(swf::placement(1, 1));
        s.showFrame();
        swf::PlaceObject moved;
        moved.depth = 1;
        moved.move = true;
        moved.matrix = swf::Matrix{.tx = 100, .ty = 50};
        s.place(moved);
        s.showFrame();
    });
    swf::EditTextCharacter text;
    text.id = 3;
    text.bounds = {0, 1000, 0, 400};
    text.multiline = text.html = true;
    text.variableName = "v";
    text.initialText = "text";
    w.defineEditText(text);

    swf::PlaceObject clip = swf::placement(1, 2);
    clip.name = "mc";
    clip.clipActions = {{.events = swf::clip_event::Load, .actions = {actions.begin(), actions.end()}}};
    w.place(clip);
    swf::PlaceObject field = swf::placement(2, 3);
    field.name = "tf";
    w.place(field);
    w.place(swf::placement(3, 1));
    w.doAction(actions);
    w.showFrame();
    w.remove(1);
    w.place(clip);
    w.showFrame();
    return w.finish();
}

}  // namespace tintara::fuzz
