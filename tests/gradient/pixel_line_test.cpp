// The one-pixel line: which pixels it sets, its end point left out, in any
// direction and partly outside the picture.
#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gradient/pixel_line.h"

namespace tintara::gradient {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws one white line on a black 8 x 6 picture and collects the coordinates of the pixels that
// are no longer black. The set keeps no drawing order, so a case tells which pixels were hit, not
// in what sequence or how often.
Pixels drawnPixels(int x0, int y0, int x1, int y1) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::black);
    drawLineWithoutEnd(image, x0, y0, x1, y1, qRgb(255, 255, 255));
    Pixels set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0)) set.insert({x, y});
    return set;
}

TEST(PixelLine, SetsEveryPixelUpToButNotIncludingTheEnd) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        Pixels pixels;
    };
    // The shallow line drops 2 rows over 4 columns: at column 1 the exact row is 0.5, which stays
    // 0, and at column 3 it is 1.5, which stays 1. The line crossing the picture ends at column
    // 20, so column 7, the picture's last, is still set: what is left out is the given end point,
    // not the last visible pixel.
    const Case cases[] = {
        {"rightwards", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
        {"leftwards", 4, 2, 1, 2, {{4, 2}, {3, 2}, {2, 2}}},
        {"downwards", 3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}}},
        {"upwards", 3, 3, 3, 0, {{3, 3}, {3, 2}, {3, 1}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep", 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},  // half-way stays on the start's side
        {"a point", 2, 2, 2, 2, {}},
        {"crossing the picture", -3, 1, 20, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {"from outside", -2, -2, 2, 2, {{0, 0}, {1, 1}}},
        {"beside the picture", 9, -5, 9, 20, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(drawnPixels(c.x0, c.y0, c.x1, c.y1), c.pixels) << c.what;
}

}  // namespace
}  // namespace tintara::gradient
