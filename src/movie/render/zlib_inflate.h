#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tintara::movie::render {

// Inflates a zlib stream, producing at most maxBytes. Returns nothing when the
// stream is corrupt or would exceed the cap; a stream that ends early gives
// what it held (the caller checks the length it needs).
std::optional<std::vector<std::uint8_t>> inflateBounded(std::span<const std::uint8_t> data, std::size_t maxBytes);

}  // namespace tintara::movie::render
