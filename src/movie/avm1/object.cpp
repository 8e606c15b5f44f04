/*
 * Keeps an object's own properties in props_ and its prototype apart in proto_. Reading, testing
 * and deleting __proto__ go to proto_ while that is set, and otherwise to the map, where names
 * match by the movie's case rule and version flags can hide them. define and defineAccessor bypass
 * those rules and match the exact spelling. Watchers live in a vector made on first use, and trace
 * hands the collector what all these parts refer to.
 */
#include "movie/avm1/object.h"

#include "movie/avm1/heap.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {
bool isProtoName(Vm& vm, std::string_view name) {
    return vm.caseSensitive() ? name == "__proto__" : equalsIgnoreCase(name, "__proto__");
}
}  // namespace

bool Object::getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) {
    if (isProtoName(vm, name) && proto_) {
        out = Value(proto_);
        return true;
    }
    // Without a prototype, __proto__ may hold a primitive a script stored (below).
    Property* p = props_.find(name, vm.caseSensitive());
    if (!p || !prop::visibleIn(p->flags, vm.swfVersion())) return false;
    if (!p->isAccessor()) {
        out = p->value;
        return true;
    }
    // Nested too deep, the getter is passed over for the stored value.
    Value stored = p->value;
    // The stored value is copied before the call because p points into the map's slots, which a
    // getter that adds or deletes properties can move.
    if (!vm.callGetter(this, *p, thisObj ? thisObj : this, out)) out = stored;
    return true;
}

bool Object::setHook(Vm& vm, std::string_view name, const Value& value) {
    if (!isProtoName(vm, name)) return false;
    // Any value can be stored; only an object is a prototype to look names up on.
    proto_ = value.objectOrNull();
    // An assignment leaves __proto__ in one place only: setting 5 clears proto_ and stores 5;
    // setting an object next erases that 5, which would otherwise show again once proto_ was
    // cleared.
    if (proto_) props_.erase("__proto__", true);
    else define("__proto__", value, prop::kDontEnum);
    return true;
}

bool Object::hasOwn(Vm& vm, std::string_view name) {
    if (isProtoName(vm, name) && proto_) return true;
    Property* p = props_.find(name, vm.caseSensitive());
    return p && prop::visibleIn(p->flags, vm.swfVersion());
}

bool Object::deleteOwn(Vm& vm, std::string_view name) {
    if (isProtoName(vm, name) && proto_) {
        proto_ = nullptr;
        return true;
    }
    Property* p = props_.find(name, vm.caseSensitive());
    if (!p || !prop::visibleIn(p->flags, vm.swfVersion()) || (p->flags & prop::kDontDelete)) return false;
    // Erasing by the found property's own spelling removes the very slot whose flags were checked,
    // even if another name differs only in case.
    props_.erase(p->name.view(), true);
    return true;
}

// for..in lists enumerable properties that the movie's version hides, as the reference player
// does (reading them still gives undefined).
void Object::ownKeys(Vm&, std::vector<Str>& out) {
    for (const Property& p : props_.entries())
        if (!(p.flags & prop::kDontEnum)) out.push_back(p.name);
}

void Object::trace(Tracer& tracer) {
    tracer.mark(proto_);
    tracer.mark(native_);
    for (const Property& p : props_.entries()) {
        // An accessor's stored value is marked too, since getOwn can still fall back to it.
        tracer.mark(p.value);
        tracer.mark(p.getter);
        tracer.mark(p.setter);
    }
    for (Object* i : interfaces_) tracer.mark(i);
    if (watchers_)
        for (const Watcher& w : *watchers_) {
            tracer.mark(w.callback);
            tracer.mark(w.userData);
        }
}

std::size_t Object::byteSize() const {
    // A flat amount per property; string lengths, interfaces and watchers are not counted.
    return sizeof(Object) + props_.size() * (sizeof(Property) + 48);
}

void Object::define(Str name, Value value, std::uint32_t flags) {
    // The match is exact, so Foo and foo become two slots. A replaced property keeps its slot and
    // so its place in the order.
    if (Property* p = props_.find(name.view(), true)) {
        p->value = std::move(value);
        p->getter = p->setter = nullptr;
        p->flags = flags;
        return;
    }
    props_.append(std::move(name), std::move(value), flags);
}

void Object::defineAccessor(Str name, Object* getter, Object* setter, std::uint32_t flags) {
    Property* p = props_.find(name.view(), true);
    // An existing value stays as the accessor's stored value.
    if (!p) p = &props_.append(std::move(name), Value(), flags);
    p->getter = getter;
    p->setter = setter;
    p->flags = flags;
}

void Object::watch(Str name, Object* callback, Value userData, bool caseSensitive) {
    if (!watchers_) watchers_ = std::make_unique<std::vector<Watcher>>();
    if (Watcher* w = findWatcher(name.view(), caseSensitive)) {
        // depth is left alone, so calls of this watcher already running stay counted.
        w->callback = callback;
        w->userData = std::move(userData);
        return;
    }
    // This can move the vector, so a pointer from findWatcher must not be kept across it.
    watchers_->push_back(Watcher{std::move(name), callback, std::move(userData), 0});
}

bool Object::unwatch(std::string_view name, bool caseSensitive) {
    if (!watchers_) return false;
    for (auto it = watchers_->begin(); it != watchers_->end(); ++it) {
        bool same = caseSensitive ? it->name.view() == name : equalsIgnoreCase(it->name.view(), name);
        if (same) {
            watchers_->erase(it);
            return true;
        }
    }
    return false;
}

Object::Watcher* Object::findWatcher(std::string_view name, bool caseSensitive) {
    if (!watchers_) return nullptr;
    for (Watcher& w : *watchers_) {
        bool same = caseSensitive ? w.name.view() == name : equalsIgnoreCase(w.name.view(), name);
        if (same) return &w;
    }
    return nullptr;
}

}  // namespace tintara::movie::avm1
