#include "movie/render/pixel_pool.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace tintara::movie::render {

namespace {

constexpr std::size_t kKeptBytes = std::size_t(96) << 20;  // free buffers kept beyond this are released
constexpr std::size_t kAlignment = 64;
constexpr std::size_t kGranule = 64 << 10;  // a multiple of kAlignment

struct Buffer {
    void* data = nullptr;
    std::size_t bytes = 0;
};

class Pool {
public:
    Buffer take(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            // The smallest free buffer that fits, unless it wastes more than half of itself.
            std::size_t best = free_.size();
            for (std::size_t i = 0; i < free_.size(); ++i)
                if (free_[i].bytes >= bytes && free_[i].bytes / 2 <= bytes &&
                    (best == free_.size() || free_[i].bytes < free_[best].bytes))
                    best = i;
            if (best != free_.size()) {
                Buffer b = free_[best];
                free_.erase(free_.begin() + std::ptrdiff_t(best));
                kept_ -= b.bytes;
                return b;
            }
        }
        // An eighth more than asked: a layer that grows a little from frame to
        // frame (a blur's reach while its bar is dragged) finds it again.
        const std::size_t capacity = (bytes + bytes / 8 + kGranule - 1) / kGranule * kGranule;
        return Buffer{std::aligned_alloc(kAlignment, capacity), capacity};
    }

    void give(Buffer b) {
        std::lock_guard lock(mutex_);
        free_.push_back(b);
        kept_ += b.bytes;
        while (kept_ > kKeptBytes && !free_.empty()) {  // the oldest go first
            kept_ -= free_.front().bytes;
            std::free(free_.front().data);
            free_.erase(free_.begin());
        }
    }

private:
    std::mutex mutex_;
    std::vector<Buffer> free_;
    std::size_t kept_ = 0;
};

// Never destroyed: images may outlive every other static.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

void giveBack(void* info) {
    auto* b = static_cast<Buffer*>(info);
    pool().give(*b);
    delete b;
}

}  // namespace

QImage pooledImage(QSize size) {
    QImage image = uninitializedPooledImage(size);
    if (!image.isNull()) std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
    return image;
}

QImage uninitializedPooledImage(QSize size) {
    if (size.isEmpty()) return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    Buffer b = pool().take(bytes);
    if (!b.data) return {};
    auto* info = new Buffer(b);
    QImage image(static_cast<uchar*>(b.data), size.width(), size.height(), bytesPerLine,
                 QImage::Format_ARGB32_Premultiplied, giveBack, info);
    if (image.isNull()) giveBack(info);
    return image;
}

}  // namespace tintara::movie::render
