#include "gradient/pixel_line.h"

#include <algorithm>
#include <cstdlib>

namespace tintara::gradient {

namespace {

// A row or a column: the part inside the image is one run of pixels.
void drawStraight(QImage& image, int x0, int y0, int x1, int y1, QRgb colour) {
    const int w = image.width(), h = image.height();
    if (y0 == y1) {
        if (y0 < 0 || y0 >= h) return;
        // Pixels x0 up to x1, x1 left out, in either direction.
        const int from = x0 <= x1 ? x0 : x1 + 1;
        const int to = x0 <= x1 ? x1 - 1 : x0;
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y0));
        for (int x = std::max(from, 0); x <= std::min(to, w - 1); ++x) row[x] = colour;
        return;
    }
    if (x0 < 0 || x0 >= w) return;
    const int from = y0 <= y1 ? y0 : y1 + 1;
    const int to = y0 <= y1 ? y1 - 1 : y0;
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* pixel = reinterpret_cast<QRgb*>(image.bits());
    for (int y = std::max(from, 0); y <= std::min(to, h - 1); ++y) pixel[y * stride + x0] = colour;
}

}  // namespace

void drawLineWithoutEnd(QImage& image, int x0, int y0, int x1, int y1, QRgb colour) {
    if (image.isNull() || (x0 == x1 && y0 == y1)) return;
    if (x0 == x1 || y0 == y1) {
        drawStraight(image, x0, y0, x1, y1, colour);
        return;
    }
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* pixels = reinterpret_cast<QRgb*>(image.bits());
    // Bresenham's steps along the longer axis; the shorter one moves when the
    // error passes half a pixel.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    long long error = 0;
    long long x = x0, y = y0;
    for (long long i = 0; i < major; ++i) {
        if (x >= 0 && x < w && y >= 0 && y < h) pixels[y * stride + x] = colour;
        error += 2 * minor;
        if (error > major) {
            error -= 2 * major;
            if (xMajor)
                y += sy;
            else
                x += sx;
        }
        if (xMajor)
            x += sx;
        else
            y += sy;
    }
}

}  // namespace tintara::gradient
