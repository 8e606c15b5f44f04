#include "movie/display/image_movie.h"

#include <algorithm>
#include <cstdint>

#include <optional>
#include <utility>
#include <vector>

#include "movie/swf/limits.h"
#include "movie/swf/writer.h"

namespace tintara::movie::display {

namespace {

constexpr std::uint16_t kBitmapId = 1, kShapeId = 2;

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : prefix) {
        if (bytes[i++] != b) return false;
    }
    return true;
}

// The picture's size as the movie reader finds it in the stream's header (no decoding):
// the bitmap alone is written into a movie and read back.
std::optional<std::pair<std::uint64_t, std::uint64_t>> pictureSize(std::span<const std::uint8_t> bytes, int version) {
    swf::MovieWriter writer({.version = static_cast<std::uint8_t>(version)});
    writer.defineBitsJpeg2(kBitmapId, bytes);
    writer.showFrame();
    auto movie = swf::readMovie(writer.finish());
    const auto* b = movie ? std::get_if<swf::BitmapCharacter>(movie->character(kBitmapId)) : nullptr;
    if (!b || !b->width || !b->height) return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(b->width, b->height);
}

// A rectangle of the picture's size filled with it, a pixel being 20 twips.
swf::Shape pictureShape(const swf::Rect& r) {
    swf::Shape shape;
    shape.version = 3;
    shape.bounds = r;
    shape.fillStyles = {swf::bitmapFill(kBitmapId, {.a = 20, .d = 20}, swf::FillType::ClippedBitmap)};
    shape.records = swf::rectangleRecords(r, 1);
    return shape;
}

}  // namespace

bool looksLikePicture(std::span<const std::uint8_t> bytes) {
    return startsWith(bytes, {0xFF, 0xD8}) || startsWith(bytes, {0x89, 'P', 'N', 'G'}) ||
           startsWith(bytes, {'G', 'I', 'F', '8'});
}

std::shared_ptr<const swf::Movie> pictureMovie(std::span<const std::uint8_t> bytes, int version) {
    if (!looksLikePicture(bytes)) return nullptr;
    version = std::clamp(version, 1, 255);
    try {
        auto size = pictureSize(bytes, version);
        if (!size) return nullptr;
        auto [w, h] = *size;
        if (w > limits::kMaxBitmapSide || h > limits::kMaxBitmapSide || w * h > limits::kMaxBitmapPixels) return nullptr;
        const swf::Rect r{0, static_cast<std::int32_t>(w * 20), 0, static_cast<std::int32_t>(h * 20)};
        swf::MovieWriter writer({.version = static_cast<std::uint8_t>(version), .stage = r});
        // DefineBitsJPEG2 carries PNG and GIF data as well; the decoder tells them apart.
        writer.defineBitsJpeg2(kBitmapId, bytes);
        writer.defineShape(kShapeId, pictureShape(r));
        writer.place(swf::placement(1, kShapeId));
        writer.showFrame();
        // The movie counts the picture file's bytes (getBytesTotal), not its own wrapper's.
        std::vector<std::uint8_t> movie = writer.finish();
        const auto length = static_cast<std::uint32_t>(std::max<std::size_t>(bytes.size(), 8));
        for (int i = 0; i < 4; ++i) movie[4 + i] = std::uint8_t(length >> (8 * i));
        return swf::readMovie(movie);
    } catch (const std::exception&) {
        return nullptr;  // a picture the reader refuses shows nothing
    }
}

}  // namespace tintara::movie::display
