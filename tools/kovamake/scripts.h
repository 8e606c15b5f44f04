#pragma once

// The ActionScript of a template movie, as bytecode: frame scripts that speak
// the command protocol, and the controller that polls the part's variables.

#include <string>

#include "movie/swf/assembler.h"
#include "template_source.h"

namespace tintara::kovamake {

// Instance names the scripts and the movie agree on.
std::string colourRegionName(const std::string& variable);
std::string slotName(const std::string& variable);
// A slot shows its picture in a clip made by its script: "picture1" or "picture2".
inline constexpr char kSlotHolderPrefix[] = "picture";

// The script of a frame: on frame 0 the root variables and the colour defaults;
// then stop, "setsize", "clearitems" and the items of the frame's part, and the
// announcement of the part before it. The frame after the last part repeats
// the last part.
movie::swf::Assembler frameScript(const TemplateSource& source, std::size_t frame);

// The controller clip's code for load and every frame: applies each colour
// variable to its region and loads each slot's picture when its path changes.
// Empty when the part has neither.
movie::swf::Assembler controllerScript(const PartSource& part);

}  // namespace tintara::kovamake
