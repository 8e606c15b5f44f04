#include "movie/render/bitmap_cache.h"

#include "movie/render/bitmap_decoder.h"
#include "movie/render/fill_brush.h"

namespace tintara::movie::render {

const QImage* BitmapSource::clampedBitmap(std::uint16_t id) {
    auto it = clamped_.find(id);
    if (it == clamped_.end()) {
        const QImage* image = bitmap(id);
        it = clamped_.emplace(id, image ? clampedEdges(*image) : QImage()).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

const QImage* BitmapCache::bitmap(std::uint16_t id) {
    auto it = images_.find(id);
    if (it == images_.end()) {
        QImage image;
        if (const auto* character = movie_.character(id))
            if (const auto* bitmap = std::get_if<swf::BitmapCharacter>(character))
                image = decodeBitmap(*bitmap, movie_.jpegTables);
        it = images_.emplace(id, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace tintara::movie::render
