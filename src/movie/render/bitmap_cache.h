#pragma once

#include <cstdint>
#include <map>

#include <QImage>

#include "movie/swf/movie.h"

namespace tintara::movie::render {

// What decoded pixels may take (the player counts them with the script heap): each
// image is reserved before it is kept, and released with its cache.
class DecodeBudget {
public:
    virtual ~DecodeBudget() = default;
    virtual bool reserve(std::size_t bytes) = 0;
    virtual void release(std::size_t bytes) = 0;
};

// Where bitmap fills find their bitmaps by character id. The display list may
// put its own source in front (bitmaps loaded at run time, for instance).
class BitmapSource {
public:
    explicit BitmapSource(DecodeBudget* budget = nullptr) : budget_(budget) {}
    virtual ~BitmapSource();
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
    // The decoded bitmap, or nullptr when there is none (missing or corrupt).
    virtual const QImage* bitmap(std::uint16_t id) = 0;

    // The bitmap with its edge pixels repeated one pixel outwards (see
    // clampedEdges), for clipped fills. Made on first use and kept; the plain bitmap
    // itself (no border) when the budget had no room for the copy.
    const QImage* clampedBitmap(std::uint16_t id);

protected:
    // Reserves the image's bytes in the budget; false (the image is not to be kept) when
    // they do not fit.
    bool reserve(const QImage& image);
    // Whether that many bytes would fit now (nothing is reserved).
    bool roomFor(std::size_t bytes);

private:
    DecodeBudget* budget_;
    std::size_t reserved_ = 0;
    std::map<std::uint16_t, QImage> clamped_;
};

// The bitmaps of one movie, each decoded on its first use and kept. A corrupt
// bitmap is remembered as such and not decoded again.
class BitmapCache : public BitmapSource {
public:
    explicit BitmapCache(const swf::Movie& movie, DecodeBudget* budget = nullptr)
        : BitmapSource(budget), movie_(movie) {}

    const QImage* bitmap(std::uint16_t id) override;

    std::size_t decodedCount() const { return images_.size(); }

private:
    const swf::Movie& movie_;
    std::map<std::uint16_t, QImage> images_;
};

}  // namespace tintara::movie::render
