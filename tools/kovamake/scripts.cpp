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

// _root.<slot>.<member>
void pushSlotMember(swf::Assembler& a, const LayerSource& slot, const std::string& member) {
    pushRootMember(a, slotName(slot.variable));
    a.Push(member).GetMember();
}

// The holder clip of the slot whose number (1 or 2) the slot's member `which` holds.
void pushHolder(swf::Assembler& a, const LayerSource& slot, const std::string& which) {
    pushRootMember(a, slotName(slot.variable));
    a.Push(kSlotHolderPrefix);
    pushSlotMember(a, slot, which);
    a.Add2().GetMember();
}

// A new path loads into a fresh holder while the shown one stays; once the new
// picture has arrived (its own holder is no longer empty, so its size is its
// own), it is scaled to the slot and the old holder goes. Loading into the
// shown holder instead would keep that holder's scale, made for the previous
// picture. What the script keeps lives on the slot, so a slot made anew by a
// jump back to its frame loads its picture again.
void pollSlot(swf::Assembler& a, const LayerSource& slot) {
    const std::string unchanged = a.newLabel(), done = a.newLabel(), nothingShown = a.newLabel();
    pushSlotMember(a, slot, "path");
    pushRootMember(a, slot.variable);
    a.Equals2().If(unchanged);
    pushRootMember(a, slotName(slot.variable));
    a.Push("path");
    pushRootMember(a, slot.variable);
    a.SetMember();
    // incoming = (shown == 1) + 1: the holder that is not on show.
    pushRootMember(a, slotName(slot.variable));
    a.Push("incoming");
    pushSlotMember(a, slot, "shown");
    a.Push(1).Equals2().Push(1).Add2().SetMember();
    // createEmptyMovieClip("picture" + incoming, incoming)
    pushSlotMember(a, slot, "incoming");
    a.Push(kSlotHolderPrefix);
    pushSlotMember(a, slot, "incoming");
    a.Add2().Push(2);
    pushRootMember(a, slotName(slot.variable));
    a.Push("createEmptyMovieClip").CallMethod().Pop();
    pushRootMember(a, slot.variable);
    a.Push(1);
    pushHolder(a, slot, "incoming");
    a.Push("loadMovie").CallMethod().Pop();
    a.label(unchanged);

    pushSlotMember(a, slot, "incoming");
    a.Not().If(done);
    pushHolder(a, slot, "incoming");
    a.Push("_width").GetMember().Push(0).Greater().Not().If(done);
    pushHolder(a, slot, "incoming");
    a.Push("_width", slot.region.width).SetMember();
    pushHolder(a, slot, "incoming");
    a.Push("_height", slot.region.height).SetMember();
    pushSlotMember(a, slot, "shown");
    a.Not().If(nothingShown);
    a.Push(0);
    pushHolder(a, slot, "shown");
    a.Push("removeMovieClip").CallMethod().Pop();
    a.label(nothingShown);
    pushRootMember(a, slotName(slot.variable));
    a.Push("shown");
    pushSlotMember(a, slot, "incoming");
    a.SetMember();
    pushRootMember(a, slotName(slot.variable));
    a.Push("incoming", 0).SetMember();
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
