#include "scripts.h"

#include <algorithm>
#include <set>

namespace tintara::kovamake {

namespace swf = movie::swf;

std::string colourRegionName(const std::string& variable) { return "colour_" + variable; }
std::string slotName(const std::string& variable) { return "slot_" + variable; }

namespace {

void fscommand(swf::Assembler& a, const std::string& command, const std::string& args) {
    a.fscommand(command, args);
}

// Pushes _root.<name>.
void pushRootMember(swf::Assembler& a, const std::string& name) {
    a.Push("_root").GetVariable().Push(name).GetMember();
}

// The template browser loads the movie (which runs frame 0, too early for it
// to listen) and then steps frames 1 to "_totalframes". So frame k announces
// part k - 1, and a last frame that repeats the last part announces that one:
// every part once, in frame order, whatever the number of parts.
void announcePart(swf::Assembler& a, const TemplateSource& source, std::size_t frame) {
    if (frame == 0) return;
    fscommand(a, "addpart", source.parts[frame - 1].name);
}

void rootVariablesAndDefaults(swf::Assembler& a, const TemplateSource& source) {
    for (const auto& [name, value] : source.variables) a.Push(name, value).SetVariable();
    // A colour keeps what the program set when the movie goes back to frame 0.
    std::set<std::string> seen;
    for (const PartSource& part : source.parts)
        for (const LayerSource& layer : part.layers) {
            if (layer.kind != LayerSource::Kind::Colour || !seen.insert(layer.variable).second) continue;
            const std::string keep = a.newLabel();
            char text[9];
            std::snprintf(text, sizeof text, "0x%02X%02X%02X", layer.defaultColour.r, layer.defaultColour.g,
                          layer.defaultColour.b);
            a.Push(layer.variable).GetVariable().Push(swf::undefined).Equals2().Not().If(keep);
            a.Push(layer.variable, std::string(text)).SetVariable();
            a.label(keep);
        }
}

// new Color(_root.<region>).setRGB(Number(_root.<variable>))
void applyColour(swf::Assembler& a, const std::string& variable) {
    pushRootMember(a, variable);
    a.ToNumber().Push(1);
    pushRootMember(a, colourRegionName(variable));
    a.Push(1, "Color").NewObject().Push("setRGB").CallMethod().Pop();
}

void pushHolder(swf::Assembler& a, const std::string& variable) {
    pushRootMember(a, slotName(variable));
    a.Push(kSlotHolderName).GetMember();
}

// Loads the slot's picture when the path changes, then scales it to the slot
// once it has arrived (its width is 0 until then).
void pollSlot(swf::Assembler& a, const LayerSource& slot) {
    const std::string last = "last_" + slot.variable, pending = "pending_" + slot.variable;
    const std::string unchanged = a.newLabel(), done = a.newLabel();
    pushRootMember(a, slot.variable);
    a.Push(last).GetVariable().Equals2().If(unchanged);
    a.Push(last);
    pushRootMember(a, slot.variable);
    a.SetVariable();
    a.Push(pending, true).SetVariable();
    pushRootMember(a, slot.variable);
    a.Push(1);
    pushHolder(a, slot.variable);
    a.Push("loadMovie").CallMethod().Pop();
    a.label(unchanged);

    a.Push(pending).GetVariable().Not().If(done);
    pushHolder(a, slot.variable);
    a.Push("_width").GetMember().Push(0).Greater().Not().If(done);
    pushHolder(a, slot.variable);
    a.Push("_width", slot.region.width).SetMember();
    pushHolder(a, slot.variable);
    a.Push("_height", slot.region.height).SetMember();
    a.Push(pending, false).SetVariable();
    a.label(done);
}

}  // namespace

swf::Assembler frameScript(const TemplateSource& source, std::size_t frame) {
    swf::Assembler a;
    if (frame == 0) rootVariablesAndDefaults(a, source);
    const PartSource& part = source.parts[std::min(frame, source.parts.size() - 1)];
    a.Stop();
    fscommand(a, "setsize", part.size);
    fscommand(a, "clearitems", "");
    for (const ItemSource& item : part.items) {
        if (item.separator)
            fscommand(a, "addseperator", "");
        else
            fscommand(a, "additem", item.itemLine());
    }
    announcePart(a, source, frame);
    return a;
}

swf::Assembler controllerScript(const PartSource& part) {
    swf::Assembler a;
    for (const LayerSource& layer : part.layers) {
        if (layer.kind == LayerSource::Kind::Colour) applyColour(a, layer.variable);
        if (layer.kind == LayerSource::Kind::Slot) pollSlot(a, layer);
    }
    return a;
}

}  // namespace tintara::kovamake
