#include "movie/avm1/property_map.h"

namespace tintara::movie::avm1 {

namespace {
char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool prop::visibleIn(std::uint32_t flags, int swfVersion) {
    if ((flags & kOnlySwf6Up) && swfVersion < 6) return false;
    if ((flags & kIgnoreSwf6) && swfVersion == 6) return false;
    if ((flags & kOnlySwf7Up) && swfVersion < 7) return false;
    if ((flags & kOnlySwf8Up) && swfVersion < 8) return false;
    if ((flags & kOnlySwf9Up) && swfVersion < 9) return false;
    return true;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

std::size_t PropertyMap::CiHash::operator()(std::string_view s) const {
    std::size_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(fold(c))) * 1099511628211ull;
    return h;
}

bool PropertyMap::CiEqual::operator()(std::string_view a, std::string_view b) const {
    return equalsIgnoreCase(a, b);
}

Property* PropertyMap::find(std::string_view name, bool caseSensitive) {
    auto [lo, hi] = index_.equal_range(name);
    Property* best = nullptr;
    for (auto it = lo; it != hi; ++it) {
        Property& p = slots_[it->second];
        if (p.name.view() == name) return &p;
        // Without case, the earliest of the names that fold alike wins.
        if (!caseSensitive && (!best || it->second < static_cast<std::uint32_t>(best - slots_.data())))
            best = &p;
    }
    return best;
}

const Property* PropertyMap::find(std::string_view name, bool caseSensitive) const {
    return const_cast<PropertyMap*>(this)->find(name, caseSensitive);
}

Property& PropertyMap::append(Str name, Value value, std::uint32_t flags) {
    slots_.push_back(Property{std::move(name), std::move(value), nullptr, nullptr, flags, takeOrder()});
    index_.emplace(slots_.back().name.view(), static_cast<std::uint32_t>(slots_.size() - 1));
    return slots_.back();
}

bool PropertyMap::erase(std::string_view name, bool caseSensitive) {
    Property* p = find(name, caseSensitive);
    if (!p) return false;
    slots_.erase(slots_.begin() + (p - slots_.data()));
    rebuildIndex();
    return true;
}

void PropertyMap::rebuildIndex() {
    index_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) index_.emplace(slots_[i].name.view(), i);
}

}  // namespace tintara::movie::avm1
