#pragma once

#include <cstdint>
#include <map>

#include <QImage>

#include "movie/swf/movie.h"

namespace tintara::movie::render {

// Where bitmap fills find their bitmaps by character id. The display list may
// put its own source in front (bitmaps loaded at run time, for instance).
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    // The decoded bitmap, or nullptr when there is none (missing or corrupt).
    virtual const QImage* bitmap(std::uint16_t id) = 0;

    // The bitmap with its edge pixels repeated one pixel outwards (see
    // clampedEdges), for clipped fills. Made on first use and kept.
    const QImage* clampedBitmap(std::uint16_t id);

private:
    std::map<std::uint16_t, QImage> clamped_;
};

// The bitmaps of one movie, each decoded on its first use and kept. A corrupt
// bitmap is remembered as such and not decoded again.
class BitmapCache : public BitmapSource {
public:
    explicit BitmapCache(const swf::Movie& movie) : movie_(movie) {}

    const QImage* bitmap(std::uint16_t id) override;

    std::size_t decodedCount() const { return images_.size(); }

private:
    const swf::Movie& movie_;
    std::map<std::uint16_t, QImage> images_;
};

}  // namespace tintara::movie::render
