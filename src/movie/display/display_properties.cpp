#include "movie/display/display_properties.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "movie/display/bounds.h"
#include "movie/display/script_bridge.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

namespace {

using avm1::Value;

struct Ctx {
    ScriptBridge& bridge;
    DisplayObject& obj;
    avm1::Vm& vm;
};

using Getter = Value (*)(Ctx&);
using Setter = void (*)(Ctx&, const Value&);

double twipsToPx(std::int32_t t) { return t / 20.0; }
std::int32_t pxToTwips(double px) {
    if (!std::isfinite(px)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(px * 20), -2147483647.0, 2147483647.0));
}

// Setting a number that is not finite leaves the property as it was, as the reference player does.
bool finiteArg(Ctx& c, const Value& v, double& out) {
    out = c.vm.toNumber(v);
    return std::isfinite(out);
}

void lock(Ctx& c) { c.obj.transformLockedByScript = true; }

Value getX(Ctx& c) { return twipsToPx(c.obj.matrix.tx); }
void setX(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    c.obj.matrix.tx = pxToTwips(d);
    lock(c);
}
Value getY(Ctx& c) { return twipsToPx(c.obj.matrix.ty); }
void setY(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    c.obj.matrix.ty = pxToTwips(d);
    lock(c);
}
Value getXScale(Ctx& c) { return c.obj.xscale; }
void setXScale(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    c.obj.xscale = d;
    c.obj.composeMatrix();
    lock(c);
}
Value getYScale(Ctx& c) { return c.obj.yscale; }
void setYScale(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    c.obj.yscale = d;
    c.obj.composeMatrix();
    lock(c);
}
Value getRotation(Ctx& c) { return c.obj.rotation; }
void setRotation(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    c.obj.rotation = d;
    c.obj.composeMatrix();
    lock(c);
}
Value getAlpha(Ctx& c) { return c.obj.colorTransform.aMul * 100; }
void setAlpha(Ctx& c, const Value& v) {
    double d;
    if (!finiteArg(c, v, d)) return;
    c.obj.colorTransform.aMul = d / 100;
    lock(c);
}
Value getVisible(Ctx& c) { return c.obj.visible; }
void setVisible(Ctx& c, const Value& v) {
    // Numbers and strings count by their number value (a string "0" hides).
    if (v.isBool()) {
        c.obj.visible = v.asBool();
    } else {
        double d = c.vm.toNumber(v);
        if (std::isnan(d)) return;
        c.obj.visible = d != 0;
    }
}
Value getWidth(Ctx& c) {
    auto b = boundsThrough(c.obj, c.obj.matrix);
    return b ? twipsToPx(b->xMax - b->xMin) : 0.0;
}
Value getHeight(Ctx& c) {
    auto b = boundsThrough(c.obj, c.obj.matrix);
    return b ? twipsToPx(b->yMax - b->yMin) : 0.0;
}
void setSize(Ctx& c, const Value& v, bool horizontal) {
    double d;
    if (!finiteArg(c, v, d) || d < 0) return;
    auto local = localBounds(c.obj);
    if (!local) return;
    double extent = horizontal ? twipsToPx(local->xMax - local->xMin) : twipsToPx(local->yMax - local->yMin);
    if (extent <= 0) return;
    double scale = d / extent * 100;
    if (horizontal) {
        c.obj.xscale = scale;
    } else {
        c.obj.yscale = scale;
    }
    c.obj.composeMatrix();
    lock(c);
}
void setWidth(Ctx& c, const Value& v) { setSize(c, v, true); }
void setHeight(Ctx& c, const Value& v) { setSize(c, v, false); }
Value getCurrentFrame(Ctx& c) {
    const Sprite* s = c.obj.asSprite();
    if (!s) return Value();
    return Value(s->hasTimeline() ? std::max(1, s->currentFrame()) : s->currentFrame());
}
Value getTotalFrames(Ctx& c) {
    const Sprite* s = c.obj.asSprite();
    if (!s) return Value();
    return Value(s->emptied == Sprite::Emptied::No ? s->totalFrames() : 0);
}
Value getFramesLoaded(Ctx& c) {
    const Sprite* s = c.obj.asSprite();
    if (!s) return Value();
    switch (s->emptied) {
    case Sprite::Emptied::Unloaded: return Value(0);
    case Sprite::Emptied::LoadFailed: return Value(-1);
    case Sprite::Emptied::No: break;
    }
    return Value(s->framesLoaded());
}
Value getTarget(Ctx& c) {
    std::string p = c.obj.slashPath();
    return c.vm.makeString(p);
}
Value getName(Ctx& c) { return c.vm.makeString(c.obj.name()); }
void setName(Ctx& c, const Value& v) { c.obj.setName(std::string(c.vm.toString(v).view())); }
Value getDropTarget(Ctx& c) { return c.vm.makeString(""); }
Value getUrl(Ctx& c) { return c.vm.makeString(c.bridge.stage().movieUrl(c.obj.movie().get())); }
Value getHighQuality(Ctx&) { return 1; }
// A level's _focusrect is the stage-wide setting: a number (0 or 1) for version 5 code, a
// boolean later. Below the levels, version 5 code still sees and sets the stage's setting;
// later versions give each object its own, unset (null) until written.
bool ownsFocusRect(Ctx& c) { return c.vm.swfVersion() >= 6 && c.obj.parent(); }
Value getFocusRect(Ctx& c) {
    if (ownsFocusRect(c)) return c.obj.focusRect ? Value(*c.obj.focusRect) : Value(avm1::Null{});
    bool on = c.bridge.stage().focusRect;
    return c.vm.swfVersion() >= 6 ? Value(on) : Value(on ? 1 : 0);
}
void setFocusRect(Ctx& c, const Value& v) {
    if (ownsFocusRect(c)) {
        c.obj.focusRect = v.isNullish() ? std::nullopt : std::optional<bool>(c.vm.toBoolean(v));
        return;
    }
    // The stage's setting ignores undefined and null, takes objects as off, and any other value
    // as on unless its number is 0 (NaN counts as on).
    if (v.isNullish()) return;
    c.bridge.stage().focusRect = !v.isObject() && c.vm.toNumber(v) != 0;
}
Value getSoundBufTime(Ctx&) { return 5; }
Value getQuality(Ctx&) { return Value("HIGH"); }
Value getMouse(Ctx&) { return 0; }
Value getParent(Ctx& c) {
    Sprite* p = c.obj.parent();
    if (!p) return Value();
    avm1::Object* o = c.bridge.objectFor(*p);
    return o ? Value(o) : Value();
}
Value getRoot(Ctx& c) {
    // The nearest clip (itself included) that locks the root, else the level.
    for (DisplayObject* o = &c.obj; o; o = o->parent()) {
        const Sprite* s = o->asSprite();
        if (s && s->lockRoot && o->parent()) {
            avm1::Object* locked = c.bridge.objectFor(*o);
            if (locked) return Value(locked);
        }
    }
    auto* r = const_cast<DisplayObject*>(c.obj.root());
    avm1::Object* o = c.bridge.objectFor(*r);
    return o ? Value(o) : Value();
}
void ignore(Ctx&, const Value&) {}
Value getLockRoot(Ctx& c) {
    const Sprite* s = c.obj.asSprite();
    return s ? Value(s->lockRoot) : Value();
}
void setLockRoot(Ctx& c, const Value& v) {
    if (Sprite* s = c.obj.asSprite()) s->lockRoot = c.vm.toBoolean(v);
}

struct Entry {
    const char* name;
    Getter get;
    Setter set;  // null: read-only
};

constexpr Entry kProperties[] = {
    {"_x", getX, setX},
    {"_y", getY, setY},
    {"_xscale", getXScale, setXScale},
    {"_yscale", getYScale, setYScale},
    {"_currentframe", getCurrentFrame, nullptr},
    {"_totalframes", getTotalFrames, nullptr},
    {"_alpha", getAlpha, setAlpha},
    {"_visible", getVisible, setVisible},
    {"_width", getWidth, setWidth},
    {"_height", getHeight, setHeight},
    {"_rotation", getRotation, setRotation},
    {"_target", getTarget, nullptr},
    {"_framesloaded", getFramesLoaded, nullptr},
    {"_name", getName, setName},
    {"_droptarget", getDropTarget, nullptr},
    {"_url", getUrl, nullptr},
    {"_highquality", getHighQuality, ignore},
    {"_focusrect", getFocusRect, setFocusRect},
    {"_soundbuftime", getSoundBufTime, ignore},
    {"_quality", getQuality, ignore},
    {"_xmouse", getMouse, nullptr},
    {"_ymouse", getMouse, nullptr},
    {"_parent", getParent, nullptr},
    {"_root", getRoot, nullptr},
    {"_lockroot", getLockRoot, setLockRoot},
};

bool sameNoCase(std::string_view a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

// The display properties ignore case in every version; the timeline links
// (_root, _parent, _levelN) follow the version's rule for names.
bool isTimelineLink(const Entry& e) { return e.get == getParent || e.get == getRoot; }

const Entry* find(std::string_view name, bool caseSensitive) {
    if (name.empty() || name[0] != '_') return nullptr;
    for (const auto& e : kProperties) {
        if (caseSensitive && isTimelineLink(e) ? name == e.name : sameNoCase(name, e.name)) return &e;
    }
    return nullptr;
}

// "_level12" -> 12
// "_level12" -> 12, and "_flash12" the same. The number is read as far as it has digits ("_level"
// alone is 0, "_level1a" is 1) and wraps to 32 bits, as the reference player reads it.
std::optional<int> levelNumber(std::string_view name, bool caseSensitive) {
    if (name.size() < 6) return std::nullopt;
    auto prefix = [&](const char* p) { return caseSensitive ? name.substr(0, 6) == p : sameNoCase(name.substr(0, 6), p); };
    if (!prefix("_level") && !prefix("_flash")) return std::nullopt;
    std::string_view digits = name.substr(6);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    std::uint32_t n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') break;
        n = n * 10 + std::uint32_t(ch - '0');
    }
    return static_cast<std::int32_t>(negative ? 0u - n : n);
}

}  // namespace

bool isDisplayPropertyName(std::string_view name) { return find(name, false) != nullptr; }
bool isLevelName(std::string_view name, bool caseSensitive) { return levelNumber(name, caseSensitive).has_value(); }

bool getDisplayProperty(ScriptBridge& bridge, DisplayObject& obj, std::string_view name, avm1::Value& out) {
    Ctx c{bridge, obj, bridge.vm()};
    bool cs = c.vm.caseSensitive();
    if (const Entry* e = find(name, cs)) {
        // Timeline-only properties do not exist on buttons and text fields.
        if (!obj.isSprite() && (e->get == getCurrentFrame || e->get == getTotalFrames || e->get == getFramesLoaded)) {
            return false;
        }
        out = e->get(c);
        return true;
    }
    if (auto n = levelNumber(name, cs)) {
        // A level name answers for the level, or for nothing when there is none.
        avm1::Object* lv = *n >= 0 ? bridge.level(*n) : nullptr;
        out = lv ? Value(lv) : Value();
        return true;
    }
    return false;
}

bool setDisplayProperty(ScriptBridge& bridge, DisplayObject& obj, std::string_view name, const avm1::Value& value) {
    const Entry* e = find(name, bridge.vm().caseSensitive());
    // _root and _parent take no assignment: a variable of that name is made, and
    // reading the name finds the variable first.
    if (!e || isTimelineLink(*e)) return false;
    if (e->set) {
        Ctx c{bridge, obj, bridge.vm()};
        e->set(c, value);
    }
    return true;
}

}  // namespace tintara::movie::display
