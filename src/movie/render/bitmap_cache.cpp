/*
 * Keeps decoded bitmaps and their edge-repeated copies by character id, charging each kept image
 * to an optional budget. BitmapCache::bitmap decodes on a miss; clampedBitmap calls it first and
 * derives its copy from the result. Both store a null image on failure, so a miss is worked out
 * once.
 */
#include "movie/render/bitmap_cache.h"

#include "movie/render/bitmap_decoder.h"
#include "movie/render/fill_brush.h"

namespace tintara::movie::render {

BitmapSource::~BitmapSource() {
    // Gives back one running total, covering plain and clamped images alike.
    if (budget_) budget_->release(reserved_);
}

bool BitmapSource::reserve(const QImage& image) {
    const auto bytes = std::size_t(image.sizeInBytes());
    if (!budget_ || image.isNull()) return true;
    if (!budget_->reserve(bytes)) return false;
    reserved_ += bytes;
    return true;
}

bool BitmapSource::roomFor(std::size_t bytes) {
    // Tries a reservation and undoes it at once. Without a budget the answer is true.
    if (!budget_ || !budget_->reserve(bytes)) return !budget_;
    budget_->release(bytes);
    return true;
}

const QImage* BitmapSource::clampedBitmap(std::uint16_t id) {
    const QImage* image = bitmap(id);
    if (!image) return nullptr;
    auto it = clamped_.find(id);
    if (it == clamped_.end()) {
        QImage copy = clampedEdges(*image);
        if (!reserve(copy)) copy = QImage();  // remembered: the plain bitmap serves
        it = clamped_.emplace(id, std::move(copy)).first;
    }
    return it->second.isNull() ? image : &it->second;
}

const QImage* BitmapCache::bitmap(std::uint16_t id) {
    auto it = images_.find(id);
    if (it == images_.end()) {
        QImage image;
        if (const auto* character = movie_.character(id))
            if (const auto* bitmap = std::get_if<swf::BitmapCharacter>(character)) {
                // A declared size that cannot fit is not decoded at all.
                if (roomFor(std::size_t(bitmap->width) * bitmap->height * 4))
                    image = decodeBitmap(*bitmap, movie_.jpegTables);
            }
        // One over the budget is not drawn (and not decoded again).
        if (!reserve(image)) image = QImage();
        // Map nodes do not move, so pointers handed out earlier survive later insertions.
        it = images_.emplace(id, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace tintara::movie::render
