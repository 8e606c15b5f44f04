#pragma once

// Arrays keep their elements in a dense vector (with holes that neither
// enumerate nor count as own properties) beside the ordinary named properties.
// `length` is a virtual property: writing it truncates or extends. The vector
// ends after the last element set, so that `a.length = 16777215` stores nothing
// but the number; where it must grow, the growth is charged to the heap before
// it is allocated, so that one action cannot pass the cap unseen.

#include <cstdint>
#include <optional>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

class Heap;

class ArrayObject : public Object {
public:
    using Object::Object;

    std::size_t length() const { return length_; }
    // Element i, undefined for a hole or past the end.
    Value at(std::size_t i) const;
    bool has(std::size_t i) const { return i < elements_.size() && elements_[i].has_value(); }
    void setAt(std::size_t i, Value v);
    void push(Value v) { setAt(length_, std::move(v)); }
    // Truncates or extends (with holes) to n elements.
    void resize(std::size_t n);
    // Removes element i, moving the later ones down.
    void removeAt(std::size_t i);
    void eraseAt(std::size_t i) {
        if (i < elements_.size()) elements_[i].reset();
    }

    bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) override;
    bool setHook(Vm& vm, std::string_view name, const Value& value) override;
    bool hasOwn(Vm& vm, std::string_view name) override;
    bool deleteOwn(Vm& vm, std::string_view name) override;
    void ownKeys(Vm& vm, std::vector<Str>& out) override;
    void trace(Tracer& tracer) override;
    std::size_t byteSize() const override;

    // Called by the heap that made the array; growth is charged to it.
    void bindHeap(Heap& heap) { heap_ = &heap; }

    // The index a property name stands for ("3"), if it is one.
    static std::optional<std::size_t> indexOf(std::string_view name);

private:
    // Makes room for n stored elements, charging the heap first (throws ScriptAbort at the cap).
    void reserve(std::size_t n);

    Heap* heap_ = nullptr;
    std::size_t length_ = 0;  // at least elements_.size(); the rest are holes
    std::vector<std::optional<Value>> elements_;
    // Creation sequence of each element, shared with the named properties':
    // for..in lists elements and names by when they were made.
    std::vector<std::uint32_t> order_;
};

}  // namespace tintara::movie::avm1
