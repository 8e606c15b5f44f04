/*
 * Saves redrawing by holding object layers and one partial frame, each handed back only while its
 * render keys still match. A frame runs planFrame, then layer and keepLayer while parts are drawn,
 * keepFrame if the plan asked for it, and endFrame last. endFrame stores the part keys that the
 * next planFrame compares against, and drops layers that went unused.
 */
#include "movie/display/picture_cache.h"

#include <algorithm>
#include <cstring>

#include "movie/render/pixel_pool.h"

namespace tintara::movie::display {

namespace {

// Kept layers together stay below this; past it, new ones are not kept.
constexpr std::size_t kMaxLayerBytes = std::size_t(64) << 20;

std::size_t bytesOf(const QImage& image) { return std::size_t(image.sizeInBytes()); }

void copyPixels(const QImage& from, QImage& to) {
    std::memcpy(to.bits(), from.constBits(), bytesOf(from));
}

}  // namespace

// The pointer refers into the map, so it holds only until that entry is replaced or dropped.
PictureCache::KeptLayer* PictureCache::layer(const DisplayObject& obj, const RenderKey& key) {
    auto it = layers_.find(&obj);
    if (it == layers_.end() || !it->second.key.matches(key)) return nullptr;
    it->second.used = true;
    return &it->second.kept;
}

void PictureCache::keepLayer(const DisplayObject& obj, RenderKey key, KeptLayer layer) {
    auto it = layers_.find(&obj);
    if (it != layers_.end()) {
        // The old entry's bytes come off first, so a replacement is not counted twice against the
        // limit.
        layerBytes_ -= bytesOf(it->second.kept.layer.image);
        layers_.erase(it);
    }
    const std::size_t bytes = bytesOf(layer.layer.image);
    if (layer.layer.isNull() || layerBytes_ + bytes > kMaxLayerBytes) return;
    layerBytes_ += bytes;
    layers_.emplace(&obj, LayerEntry{std::move(key), std::move(layer), true});
}

PictureCache::Plan PictureCache::planFrame(const std::vector<RenderKey>& parts, QImage& frame) {
    Plan plan;
    // Index of the first mismatch, or n; n must not exceed either length. An unstable key matches
    // nothing, so it ends the run.
    const auto same = [](const std::vector<RenderKey>& a, const std::vector<RenderKey>& b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (!a[i].matches(b[i])) return i;
        return n;
    };
    if (!frame_.isNull()) {
        const std::size_t n = frameParts_.size();
        // The kept picture has all n parts blended in, so a partial match is useless.
        if (n <= parts.size() && same(frameParts_, parts, n) == n && frame.size() == frame_.size()) {
            copyPixels(frame_, frame);
            plan.restoreAt = n;
        } else {
            frame_ = QImage();  // it will not match again soon: no need to hold it
            frameParts_.clear();
        }
    }
    // The parts that stayed the same since the last frame are likely to stay so.
    const std::size_t unchanged = same(lastParts_, parts, std::min(lastParts_.size(), parts.size()));
    // With part 7 changing in each frame, the first plan gives keepAt 7; the next restores 7 and,
    // as 7 > 7 fails, keeps nothing new.
    if (unchanged > plan.restoreAt) plan.keepAt = std::ptrdiff_t(unchanged);
    return plan;
}

void PictureCache::keepFrame(const QImage& frame, const std::vector<RenderKey>& parts, std::size_t count) {
    if (frame_.size() != frame.size()) frame_ = render::uninitializedPooledImage(frame.size());
    if (frame_.isNull()) return;
    copyPixels(frame, frame_);
    frameParts_.assign(parts.begin(), parts.begin() + std::ptrdiff_t(std::min(count, parts.size())));
}

void PictureCache::endFrame(std::vector<RenderKey> parts) {
    lastParts_ = std::move(parts);
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (!it->second.used) {
            layerBytes_ -= bytesOf(it->second.kept.layer.image);
            it = layers_.erase(it);
        } else {
            // Cleared so the layer must be asked for again next frame to survive.
            it->second.used = false;
            ++it;
        }
    }
}

void PictureCache::clear() {
    layers_.clear();
    layerBytes_ = 0;
    lastParts_.clear();
    frameParts_.clear();
    frame_ = QImage();
}

}  // namespace tintara::movie::display
