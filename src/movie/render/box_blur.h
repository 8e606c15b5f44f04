#pragma once

// The blur of the reference player: a box blur, horizontal then vertical, run
// once per quality pass. The box is blurX (blurY) pixels wide, rounded to the
// nearest whole pixel; a box of one pixel or less leaves that axis alone.
// Pixels outside the image count as transparent.

#include <cstdint>

#include <QImage>
#include <QMargins>

namespace tintara::movie::render {

// The box width for a blur amount in pixels (0 means no blur on that axis).
int boxWidth(double blur);

// How far a blur reaches out of the drawn area on each side.
QMargins blurMargins(double blurX, double blurY, int passes);

// In place, on premultiplied ARGB32.
void boxBlur(QImage& image, int boxX, int boxY, int passes);

// The same box on one 8-bit channel, rows `width` bytes apart: what boxBlur
// gives any one channel, for effects that blur only an alpha plane.
void boxBlurPlane(std::uint8_t* plane, int width, int height, int boxX, int boxY, int passes);

// The same by direct sums over each box: slow and plain, kept to check the
// running-sum version against. Equal results, bit for bit.
void boxBlurReference(QImage& image, int boxX, int boxY, int passes);

}  // namespace tintara::movie::render
