/*
 * Stores properties in slots_ in the order they were added and finds them by name, with or without
 * case. Up to kIndexedFrom slots a lookup scans them in turn; beyond that index_ maps names to
 * slot numbers. The index hashes and compares names by folded characters, so one probe yields the
 * spellings that differ only in case, and find picks among them. append and erase keep the slot
 * numbers in step.
 */
#include "movie/avm1/property_map.h"

#include <algorithm>

namespace tintara::movie::avm1 {

namespace {
struct CasePair {
    char16_t upper, lower;
};
// Entries must be in ascending order of upper, because foldCodePoint does a binary search on it.
constexpr CasePair kLowerCase[] = {
#include "movie/avm1/case_fold_table.inc"
};

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

char32_t foldCodePoint(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(fold(static_cast<char>(c)));
    // The pairs are 16 bits wide, so higher characters stay unfolded, as do the values above
    // 0x10FFFF that nextChar gives stray bytes.
    if (c > 0xFFFF) return c;
    const auto* end = std::end(kLowerCase);
    const auto* it = std::lower_bound(std::begin(kLowerCase), end, c,
                                      [](const CasePair& p, char32_t v) { return p.upper < v; });
    return it != end && it->upper == c ? it->lower : c;
}

// Reads the next character of a name: a UTF-8 sequence, or one byte where the
// bytes are not UTF-8 (names of version 5 movies are taken byte for byte).
char32_t nextChar(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    auto cont = [&](std::size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    // Ä is C3 84: the lead gives 3 << 6 = 0xC0 and the second byte adds 4, making 0xC4. Leads C0
    // and C1 are refused since they could only spell ASCII in two bytes.
    if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
        char32_t v = (char32_t(c & 0x1F) << 6) | (b(i + 1) & 0x3F);
        i += 2;
        return v;
    }
    if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
        char32_t v = (char32_t(c & 0x0F) << 12) | (char32_t(b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        // E0 80 80 would decode to 0; such overlong forms are read byte by byte instead, as are
        // sequences with leads from F0 up.
        if (v >= 0x800) {
            i += 3;
            return v;
        }
    }
    ++i;
    return c < 0x80 ? c : 0x110000u + c;  // a stray byte matches only itself
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
}  // namespace

bool prop::visibleIn(std::uint32_t flags, int swfVersion) {
    if ((flags & kOnlySwf6Up) && swfVersion < 6) return false;
    // Hides the property in version 6 alone; 5 and 7 still see it.
    if ((flags & kIgnoreSwf6) && swfVersion == 6) return false;
    if ((flags & kOnlySwf7Up) && swfVersion < 7) return false;
    if ((flags & kOnlySwf8Up) && swfVersion < 8) return false;
    if ((flags & kOnlySwf9Up) && swfVersion < 9) return false;
    if ((flags & kOnlySwf10Up) && swfVersion < 10) return false;
    return true;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        std::size_t i = 0;
        for (; i < a.size(); ++i) {
            // One byte beyond ASCII ends the quick pass, and the names are compared again from the
            // start by character.
            if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80) break;
            if (fold(a[i]) != fold(b[i])) return false;
        }
        if (i == a.size()) return true;
    } else if (isAscii(a) && isAscii(b)) {
        // ASCII folds byte for byte, so names of different length cannot match.
        return false;
    }
    // Letters beyond ASCII fold too (Ä and ä are one name), and may differ in length.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (foldCodePoint(nextChar(a, i)) != foldCodePoint(nextChar(b, j))) return false;
    return i == a.size() && j == b.size();
}

// Names that CiEqual calls equal must hash alike, so this reads and folds characters the same way;
// a change to folding has to reach both.
std::size_t PropertyMap::CiHash::operator()(std::string_view s) const {
    std::size_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = static_cast<unsigned char>(s[i]) < 0x80 ? static_cast<unsigned char>(fold(s[i++]))
                                                             : foldCodePoint(nextChar(s, i));
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

bool PropertyMap::CiEqual::operator()(std::string_view a, std::string_view b) const {
    return equalsIgnoreCase(a, b);
}

Property* PropertyMap::find(std::string_view name, bool caseSensitive) {
    if (index_.empty()) {
        // Small tables are searched in order; the same answers as the index gives.
        Property* best = nullptr;
        for (Property& p : slots_) {
            // An exact spelling wins even without case. With slots Foo, foo, a caseless search for
            // foo gives the second and FOO the first; with case, FOO gives null.
            if (p.name.view() == name) return &p;
            if (!caseSensitive && !best && equalsIgnoreCase(p.name.view(), name)) best = &p;
        }
        return best;
    }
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

// Does not look for an existing name, so callers search first. The returned reference holds only
// until the next append or erase.
Property& PropertyMap::append(Str name, Value value, std::uint32_t flags) {
    slots_.push_back(Property{std::move(name), std::move(value), nullptr, nullptr, flags, takeOrder()});
    if (!index_.empty())
        index_.emplace(slots_.back().name.view(), static_cast<std::uint32_t>(slots_.size() - 1));
    else if (slots_.size() > kIndexedFrom)
        rebuildIndex();
    return slots_.back();
}

bool PropertyMap::erase(std::string_view name, bool caseSensitive) {
    Property* p = find(name, caseSensitive);
    if (!p) return false;
    slots_.erase(slots_.begin() + (p - slots_.data()));
    // Slots after the erased one move down by one, which makes their indexed numbers stale.
    rebuildIndex();
    return true;
}

void PropertyMap::rebuildIndex() {
    index_.clear();
    // An empty index is what tells find to scan and append not to add entries.
    if (slots_.size() <= kIndexedFrom) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) index_.emplace(slots_[i].name.view(), i);
}

}  // namespace tintara::movie::avm1
