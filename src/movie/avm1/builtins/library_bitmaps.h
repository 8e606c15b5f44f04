#pragma once

// What BitmapData.loadBitmap needs from the player: a bitmap a movie exports,
// decoded. The player's Host implements this; the built-in finds it with a
// dynamic_cast of vm.host(), so a host without movies has no library.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tintara::movie::avm1 {

class Object;

struct LibraryBitmap {
    int width = 0, height = 0;
    bool transparent = true;               // the format has an alpha channel
    std::vector<std::uint32_t> pixels;     // premultiplied ARGB, row by row
};

class LibraryBitmaps {
public:
    virtual ~LibraryBitmaps() = default;
    // The bitmap exported as `name` by the movie of `clip` (level 0's for null);
    // none when there is no such bitmap or it does not decode.
    virtual std::optional<LibraryBitmap> exportedBitmap(Object* clip, std::string_view name) = 0;
};

}  // namespace tintara::movie::avm1
