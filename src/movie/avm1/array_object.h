#pragma once

// Arrays keep their elements in a dense vector (with holes that neither
// enumerate nor count as own properties) beside the ordinary named properties.
// `length` is a virtual property: writing it truncates or extends.

#include <cstdint>
#include <optional>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

class ArrayObject : public Object {
public:
    using Object::Object;

    std::size_t length() const { return elements_.size(); }
    // Element i, undefined for a hole or past the end.
    Value at(std::size_t i) const;
    bool has(std::size_t i) const { return i < elements_.size() && elements_[i].has_value(); }
    void setAt(std::size_t i, Value v);
    void push(Value v) { setAt(elements_.size(), std::move(v)); }
    void resize(std::size_t n) { elements_.resize(n); }
    void eraseAt(std::size_t i) {
        if (i < elements_.size()) elements_[i].reset();
    }
    // Direct access for the Array methods (holes are empty optionals). Elements
    // made here rather than by setAt enumerate as the oldest.
    std::vector<std::optional<Value>>& elements() { return elements_; }

    bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) override;
    bool setHook(Vm& vm, std::string_view name, const Value& value) override;
    bool hasOwn(Vm& vm, std::string_view name) override;
    bool deleteOwn(Vm& vm, std::string_view name) override;
    void ownKeys(Vm& vm, std::vector<Str>& out) override;
    void trace(Tracer& tracer) override;
    std::size_t byteSize() const override;

    // The index a property name stands for ("3"), if it is one.
    static std::optional<std::size_t> indexOf(std::string_view name);

private:
    std::vector<std::optional<Value>> elements_;
    // Creation sequence of each element, shared with the named properties':
    // for..in lists elements and names by when they were made.
    std::vector<std::uint32_t> order_;
};

}  // namespace tintara::movie::avm1
