/*
 * Reads a part line's fields by index and judges from its kind whether it may be chosen.
 */
#include "editing/item_line.h"

namespace tintara::editing {

std::optional<QString> ItemLine::field(int i) const {
    if (i >= fields_.size()) return std::nullopt;
    return fields_.at(i);
}

std::optional<QString> ItemLine::kind() const {
    std::optional<QString> k = field(2);
    if (k) *k = k->toLower();
    return k;
}

std::optional<bool> ItemLine::enabled(bool restricted) const {
    if (isPlain()) return true;
    const std::optional<QString> k = kind();
    if (!k) return std::nullopt;
    // When restricted, "GOTO|clip" is lowered and gives true, "colour" false; unrestricted, any
    // kind gives true.
    return *k == QLatin1String("file") || *k == QLatin1String("goto") || k->startsWith(QLatin1String("goto|")) ||
           !restricted;
}

}  // namespace tintara::editing
