#pragma once

// The stored properties of one object, in insertion order (enumeration relies on
// it), with a hash index that can be searched case-sensitively (SWF 7 and up)
// or not (SWF 6 and older) on the same table.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

// Attribute bits, as ASSetPropFlags writes them.
namespace prop {
inline constexpr std::uint32_t kDontEnum = 1u << 0;
inline constexpr std::uint32_t kDontDelete = 1u << 1;
inline constexpr std::uint32_t kReadOnly = 1u << 2;
inline constexpr std::uint32_t kOnlySwf6Up = 1u << 7;
inline constexpr std::uint32_t kIgnoreSwf6 = 1u << 8;  // hidden from SWF 6 only
inline constexpr std::uint32_t kOnlySwf7Up = 1u << 10;
inline constexpr std::uint32_t kOnlySwf8Up = 1u << 12;
inline constexpr std::uint32_t kOnlySwf9Up = 1u << 13;
inline constexpr std::uint32_t kOnlySwf10Up = 1u << 14;
inline constexpr std::uint32_t kHidden = kDontEnum | kDontDelete;  // typical built-in method

// Whether a property with these flags exists at all for code of this version.
bool visibleIn(std::uint32_t flags, int swfVersion);
}  // namespace prop

struct Property {
    Str name;
    Value value;
    Object* getter = nullptr;  // addProperty: both may be set, or only the getter
    Object* setter = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t order = 0;  // creation sequence within the object (for enumeration)
    bool isAccessor() const { return getter != nullptr || setter != nullptr; }
};

class PropertyMap {
public:
    Property* find(std::string_view name, bool caseSensitive);
    const Property* find(std::string_view name, bool caseSensitive) const;
    // Appends a new property; the caller has checked that it does not exist.
    Property& append(Str name, Value value, std::uint32_t flags);
    bool erase(std::string_view name, bool caseSensitive);

    std::size_t size() const { return slots_.size(); }
    // The next creation sequence number; arrays number their elements with it too.
    std::uint32_t takeOrder() { return nextOrder_++; }
    // In insertion order.
    std::vector<Property>& entries() { return slots_; }
    const std::vector<Property>& entries() const { return slots_; }

private:
    struct CiHash {
        std::size_t operator()(std::string_view s) const;
    };
    struct CiEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    void rebuildIndex();

    // Most objects hold a few properties: below this many they have no index, which
    // saves a hash table (and an allocation per property) for each of them.
    static constexpr std::size_t kIndexedFrom = 8;

    std::vector<Property> slots_;
    std::uint32_t nextOrder_ = 1;
    // Keys view the slots' string data, which Str keeps on the heap, so they
    // survive the vector growing.
    std::unordered_multimap<std::string_view, std::uint32_t, CiHash, CiEqual> index_;
};

// ASCII case folding, as the reference player compares names of old movies.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace tintara::movie::avm1
