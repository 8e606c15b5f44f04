#include <gtest/gtest.h>

#include "movie/render/pixel_pool.h"

namespace tintara::movie::render {
namespace {

// A layer that grows a little from frame to frame (a blur's reach while its bar
// is dragged) takes the buffer the last one gave back, not fresh memory.
TEST(PixelPool, ALittleLargerImageReusesTheBufferGivenBack) {
    const uchar* first = nullptr;
    {
        QImage image = pooledImage(QSize(1000, 1000));
        ASSERT_FALSE(image.isNull());
        first = image.constBits();
    }
    QImage grown = pooledImage(QSize(1010, 1010));
    ASSERT_FALSE(grown.isNull());
    EXPECT_EQ(grown.constBits(), first);
    EXPECT_EQ(grown.pixel(1009, 1009), 0u) << "cleared";
    QImage other = pooledImage(QSize(1010, 1010));
    EXPECT_NE(other.constBits(), first) << "a buffer in use is not handed out twice";
}

}  // namespace
}  // namespace tintara::movie::render
