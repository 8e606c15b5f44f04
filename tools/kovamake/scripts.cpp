#include "scripts.h"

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

// Part k is announced while the browser steps through frames 1 to N after the
// load, which has already run frame 0 (its announcements would be ignored) and
// whose last step lies past the end. So frame 1 announces parts 0 and 1, and
// every later frame its own part: each part once, in frame order.
void announceParts(swf::Assembler& a, const TemplateSource& source, std::size_t k) {
    if (k == 0) return;
    if (k == 1) fscommand(a, "addpart", source.parts[0].name);
    fscommand(a, "addpart", source.parts[k].name);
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

swf::Assembler frameScript(const TemplateSource& source, std::size_t k) {
    swf::Assembler a;
    if (k == 0) rootVariablesAndDefaults(a, source);
    const PartSource& part = source.parts[k];
    a.Stop();
    fscommand(a, "setsize", part.size);
    fscommand(a, "clearitems", "");
    for (const ItemSource& item : part.items) {
        if (item.separator)
            fscommand(a, "addseperator", "");
        else
            fscommand(a, "additem", item.itemLine());
    }
    announceParts(a, source, k);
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
