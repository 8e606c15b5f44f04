/*
 * Implements script arrays as a vector of optional values plus a separate length, with named
 * properties left to the Object base. The property hooks turn a name into an index or `length`
 * first and fall back to Object otherwise. A parallel vector of creation numbers, drawn from the
 * same counter as the named properties, lets enumeration merge both kinds. Storage grows only
 * through setAt, which calls reserve so that the heap is charged first.
 */
#include "movie/avm1/array_object.h"

#include <algorithm>
#include <charconv>

#include "movie/avm1/heap.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {
// Dense storage only up to here; larger indices are ordinary properties, so that
// `a[4e9] = 1` cannot allocate the world.
constexpr std::size_t kMaxDenseLength = 1u << 24;

bool isLengthName(Vm& vm, std::string_view name) {
    return vm.caseSensitive() ? name == "length" : equalsIgnoreCase(name, "length");
}
}  // namespace

Value ArrayObject::at(std::size_t i) const {
    return i < elements_.size() && elements_[i] ? *elements_[i] : Value();
}

// An index at or over the dense limit is dropped silently; setHook sends such names to the
// ordinary properties instead. Setting element 5 of an empty array stores five holes before it and
// makes the length 6.
void ArrayObject::setAt(std::size_t i, Value v) {
    if (i >= kMaxDenseLength) return;
    if (i >= elements_.size()) {
        reserve(i + 1);
        elements_.resize(i + 1);
    }
    if (order_.size() < elements_.size()) order_.resize(elements_.size(), 0);
    // Only a hole takes a new number, so overwriting an element keeps its place in for..in. This
    // also replaces any stale number left behind by resize or a delete.
    if (!elements_[i]) order_[i] = props_.takeOrder();
    elements_[i] = std::move(v);
    length_ = std::max(length_, i + 1);
}

// Growing changes only the number: from 3 to 10, the seven new holes take no storage.
void ArrayObject::resize(std::size_t n) {
    if (n < elements_.size()) elements_.resize(n);
    length_ = n;
}

// Erases the creation number along with the element, so the later ones keep their own. An index in
// the unstored tail only shortens the length.
void ArrayObject::removeAt(std::size_t i) {
    if (i >= length_) return;
    if (i < elements_.size()) {
        elements_.erase(elements_.begin() + long(i));
        if (i < order_.size()) order_.erase(order_.begin() + long(i));
    }
    --length_;
}

void ArrayObject::reserve(std::size_t n) {
    std::size_t have = elements_.capacity();
    if (n <= have) return;
    // Doubling keeps a push loop from charging (and copying) at every push.
    std::size_t want = std::max(n, std::min(have * 2, kMaxDenseLength));
    // Charged before either vector grows, because the charge may throw. With room for 8 and 9
    // needed, want is 16 and 8 more slots are charged.
    if (heap_) heap_->charge((want - have) * (sizeof(std::optional<Value>) + sizeof(std::uint32_t)));
    elements_.reserve(want);
    order_.reserve(want);
}

// Accepts only plain decimal digits: "0" and "12" are indices, while "07", "-1" and "3x" stay
// ordinary names. Ten characters are enough for any 32-bit index.
std::optional<std::size_t> ArrayObject::indexOf(std::string_view name) {
    if (name.empty() || name.size() > 10) return std::nullopt;
    if (name.size() > 1 && name[0] == '0') return std::nullopt;
    std::size_t n = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
    return n;
}

bool ArrayObject::getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) {
    if (auto i = indexOf(name); i && *i < kMaxDenseLength) {
        // A hole is not an own property, so the lookup goes on in the base class.
        if (!has(*i)) return Object::getOwn(vm, name, thisObj, out);
        out = *elements_[*i];
        return true;
    }
    if (isLengthName(vm, name)) {
        out = Value(static_cast<double>(length_));
        return true;
    }
    return Object::getOwn(vm, name, thisObj, out);
}

bool ArrayObject::setHook(Vm& vm, std::string_view name, const Value& value) {
    if (auto i = indexOf(name); i && *i < kMaxDenseLength) {
        setAt(*i, value);
        return true;
    }
    if (isLengthName(vm, name)) {
        double n = vm.toInteger(value);
        // A negative or too large length is ignored, yet the write still counts as handled, so no
        // ordinary property named `length` appears.
        if (n >= 0 && n < static_cast<double>(kMaxDenseLength)) resize(static_cast<std::size_t>(n));
        return true;
    }
    return Object::setHook(vm, name, value);
}

bool ArrayObject::hasOwn(Vm& vm, std::string_view name) {
    if (auto i = indexOf(name); i && has(*i)) return true;
    if (isLengthName(vm, name)) return true;
    return Object::hasOwn(vm, name);
}

bool ArrayObject::deleteOwn(Vm& vm, std::string_view name) {
    if (auto i = indexOf(name); i && has(*i)) {
        // Leaves a hole: the later elements do not move and the length stays the same.
        elements_[*i].reset();
        return true;
    }
    if (isLengthName(vm, name)) return false;
    return Object::deleteOwn(vm, name);
}

// Lists elements and visible named properties by creation number: setting a[1], then a.x, then
// a[0] gives 1, x, 0.
void ArrayObject::ownKeys(Vm& vm, std::vector<Str>& out) {
    std::vector<std::pair<std::uint32_t, Str>> keys;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i]) keys.emplace_back(i < order_.size() ? order_[i] : 0, Str(std::to_string(i)));
    int version = vm.swfVersion();
    for (const Property& p : props_.entries())
        if (!(p.flags & prop::kDontEnum) && prop::visibleIn(p.flags, version)) keys.emplace_back(p.order, p.name);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& k : keys) out.push_back(std::move(k.second));
}

// Marks the stored elements, which the base class does not know of, then lets it mark the rest.
void ArrayObject::trace(Tracer& tracer) {
    for (const auto& e : elements_)
        if (e) tracer.mark(*e);
    Object::trace(tracer);
}

// Counts capacity, not size, since reserve charges for capacity too.
std::size_t ArrayObject::byteSize() const {
    return Object::byteSize() + elements_.capacity() * sizeof(std::optional<Value>) +
           order_.capacity() * sizeof(std::uint32_t);
}

}  // namespace tintara::movie::avm1
