#pragma once

// The script object of a display instance (movie clip, button, text field): it
// answers the display properties (_x, _alpha, ...), child instance names and
// _parent/_root/_levelN from the instance, and stores everything else (a
// timeline's variables) as ordinary properties.

#include <memory>

#include "movie/avm1/object.h"
#include "movie/display/display_object.h"

namespace tintara::movie::display {

class ScriptBridge;

class ClipObject : public avm1::Object {
public:
    ClipObject(avm1::Object* proto, std::shared_ptr<DisplayObject> obj, ScriptBridge& bridge);
    ~ClipObject() override;

    // The instance, or null once it was destroyed.
    std::shared_ptr<DisplayObject> target() const { return obj_.lock(); }
    // The instance while it is still on a display list.
    DisplayObject* live() const;
    ScriptBridge& bridge() const { return bridge_; }
    // Loading into a clip keeps its script object: it now answers for `obj`, and the old
    // timeline's variables are gone.
    void rebind(const std::shared_ptr<DisplayObject>& obj);

    bool getOwn(avm1::Vm& vm, std::string_view name, avm1::Object* thisObj, avm1::Value& out) override;
    bool setHook(avm1::Vm& vm, std::string_view name, const avm1::Value& value) override;
    bool hasOwn(avm1::Vm& vm, std::string_view name) override;
    avm1::Object* childByName(avm1::Vm& vm, std::string_view name) override;
    void ownKeys(avm1::Vm& vm, std::vector<avm1::Str>& out) override;
    const char* typeOf() const override;
    bool isDisplayObject() const override { return true; }
    bool isRemovedClip() const override { return live() == nullptr; }

private:
    std::weak_ptr<DisplayObject> obj_;
    ObjectKind kind_;
    ScriptBridge& bridge_;
};

// The clip object behind a script value, or null.
ClipObject* asClip(const avm1::Value& v);
ClipObject* asClip(avm1::Object* o);

}  // namespace tintara::movie::display
