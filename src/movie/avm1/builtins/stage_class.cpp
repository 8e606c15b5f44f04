// Stage: the stage size (from the player), scaleMode, align, showMenu, displayState
// and listeners. The player shows movies at their own size, so scaleMode and align
// are remembered but change nothing here.

#include <cctype>
#include <string>

#include "movie/avm1/builtins/listeners.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/stage_info.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

StageInfo* stage(Vm& vm) { return dynamic_cast<StageInfo*>(&vm.host()); }

Value getWidth(NativeCall& c) { return Value(stage(c.vm) ? stage(c.vm)->stageWidth() : 0.0); }
Value getHeight(NativeCall& c) { return Value(stage(c.vm) ? stage(c.vm)->stageHeight() : 0.0); }
Value ignore(NativeCall&) { return Value(); }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Hidden slots that keep the settings.
Value stored(NativeCall& c, const char* slot) { return c.thisObj ? c.vm.get(c.thisObj, slot) : Value(); }
void store(NativeCall& c, const char* slot, Value v) {
    if (c.thisObj) c.thisObj->define(slot, std::move(v), prop::kHidden);
}

Value getScaleMode(NativeCall& c) { return stored(c, "$scaleMode"); }
Value setScaleMode(NativeCall& c) {
    // The known modes, matched without regard to case; anything else is showAll.
    std::string mode = lower(c.vm.toString(c.arg(0)).view());
    const char* value = mode == "noscale" ? "noScale" : mode == "exactfit" ? "exactFit"
                      : mode == "noborder" ? "noBorder" : "showAll";
    store(c, "$scaleMode", Value(value));
    return Value();
}

Value getAlign(NativeCall& c) { return stored(c, "$align"); }
Value setAlign(NativeCall& c) {
    // Reduced to the letters it understands, in the order T B L R.
    std::string in = lower(c.vm.toString(c.arg(0)).view()), out;
    for (char ch : std::string_view("tblr"))
        if (in.find(ch) != std::string::npos) out += char(std::toupper(static_cast<unsigned char>(ch)));
    store(c, "$align", Value(out));
    return Value();
}

Value getShowMenu(NativeCall& c) { return stored(c, "$showMenu"); }
Value setShowMenu(NativeCall& c) {
    store(c, "$showMenu", Value(c.vm.toBoolean(c.arg(0))));
    return Value();
}

Value getDisplayState(NativeCall& c) { return stored(c, "$displayState"); }
// A change of state tells the listeners at once: onFullScreen(true or false).
Value setDisplayState(NativeCall& c) {
    std::string state = lower(c.vm.toString(c.arg(0)).view());
    if (state != "normal" && state != "fullscreen") return Value();
    bool full = state == "fullscreen";
    bool wasFull = c.vm.toString(stored(c, "$displayState")).view() == "fullScreen";
    store(c, "$displayState", Value(full ? "fullScreen" : "normal"));
    if (full != wasFull && c.thisObj) {
        Value args[] = {Value("onFullScreen"), Value(full)};
        c.vm.callMethod(c.thisObj, "broadcastMessage", args);
    }
    return Value();
}

constexpr NativeProperty kProperties[] = {
    {"width", getWidth, ignore},
    {"height", getHeight, ignore},
    {"scaleMode", getScaleMode, setScaleMode},
    {"align", getAlign, setAlign},
    {"showMenu", getShowMenu, setShowMenu},
    {"displayState", getDisplayState, setDisplayState},
};

}  // namespace

void registerStage(Realm& realm) {
    Object* stageObj = realm.vm.newObject();
    stageObj->define("$scaleMode", Value("showAll"), prop::kHidden);
    stageObj->define("$align", Value(""), prop::kHidden);
    stageObj->define("$showMenu", Value(true), prop::kHidden);
    stageObj->define("$displayState", Value("normal"), prop::kHidden);
    realm.defineProperties(stageObj, kProperties);
    makeBroadcaster(realm, stageObj);
    realm.global->define("Stage", Value(stageObj), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
