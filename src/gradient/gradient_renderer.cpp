#include "gradient/gradient_renderer.h"

#include <cfloat>
#include <cmath>
#include <exception>

#include "gradient/picture_box.h"
#include "gradient/pixel_line.h"
#include "platform/platform.h"
#include "platform/system_colours.h"

// The lines laid depend on every rounding step: a float must round to float
// where it is stored, with nothing kept in wider registers (x87), and no
// multiply-add may be fused (the library is built with -ffp-contract=off).
static_assert(FLT_EVAL_METHOD == 0, "the gradient needs float and double arithmetic without excess precision");

namespace tintara::gradient {

namespace {

// Nearest whole number, ties to the even one (the default rounding mode).
std::int32_t nearest(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

QRgb rgbOf(int colourValue) {
    return qRgb(colourValue & 0xFF, (colourValue >> 8) & 0xFF, (colourValue >> 16) & 0xFF);
}

// Which way the line is moved, and the edge past which the sweep ends.
struct Sweep {
    float xOffset;
    float yOffset;
    int stepX;
    int stepY;
};

}  // namespace

int clsGradient::withSystemColour(int value) {
    if (value < 0) {
        const int index = value & 0x7FFFFFFF;
        if (index < platform::kSystemColourCount) return platform::systemColourValue(index);
    }
    return value;
}

void clsGradient::setAngle(float fData) {
    const double x = fData;
    angle_ = float(x - std::floor(std::floor(x / 360) * 360));
}

double clsGradient::SafeDivide(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

int clsGradient::BlendColors(int lColor1, int lColor2, int lSteps, std::vector<int>& laRetColors) {
    if (lSteps < 2) lSteps = 2;
    const int r1 = lColor1 & 0xFF, g1 = (lColor1 & 0xFF00) / 256, b1 = (lColor1 & 0xFF0000) / 65536;
    const int r2 = lColor2 & 0xFF, g2 = (lColor2 & 0xFF00) / 256, b2 = (lColor2 & 0xFF0000) / 65536;
    // The divisor is the number of colours itself.
    const double steps = float(lSteps);
    const float redStep = float(SafeDivide(float(r2 - r1), steps));
    const float greenStep = float(SafeDivide(float(g2 - g1), steps));
    const float blueStep = float(SafeDivide(float(b2 - b1), steps));

    laRetColors.assign(std::size_t(lSteps), 0);
    laRetColors.front() = lColor1;
    laRetColors.back() = lColor2;
    for (int i = 1; i <= lSteps - 2; ++i) {
        const double at = float(i);
        const int red = nearest(at * redStep + r1);
        const int green = nearest(at * greenStep + g1);
        const int blue = nearest(at * blueStep + b1);
        laRetColors[std::size_t(i)] = green * 256 + red + blue * 65536;
    }
    return lSteps;
}

void clsGradient::RotatePoint(PointF centre, PointF& point, float angle) {
    const float radians = float(double(angle) * 0.017453292519943278);
    const float dx = float(double(point.x) - centre.x);
    const float dy = float(double(point.y) - centre.y);
    const double s = std::sin(double(radians));
    const double c = std::cos(double(radians));
    point.x = float((dy * s + dx * c) + centre.x);
    point.y = float(centre.y - (dx * s - dy * c));
}

std::vector<clsGradient::LinePoint> clsGradient::LinePoints(int width, int height) const {
    const double w = width, h = height;
    // The base line through the centre, long enough to cross the area at any angle.
    const PointF centre{float(std::floor(w / 2)), float(std::floor(h / 2))};
    const double side = width > height ? w : h;
    const float reach = float((std::sqrt(side * side + side * side) + 2) / 2);
    PointF p0{float(double(centre.x) - reach), centre.y};
    PointF p1{float(double(reach) + centre.x), centre.y};

    // Turned to run at right angles to the gradient's direction.
    const double turn = double(angle_) + 90;
    const float theta = float(turn - std::floor(std::floor(turn / 360) * 360));
    RotatePoint(centre, p0, theta);
    RotatePoint(centre, p1, theta);

    // A steep line moves along x, any other along y; the quarter of the angle
    // says from which side. The first line lies just outside the area.
    const float spanX = float(std::fabs(double(p0.x) - p1.x));
    const float spanY = float(std::fabs(double(p0.y) - p1.y));
    const bool steep = spanX <= spanY;
    const float a = angle_;
    const bool fromRight = a > 90 && a <= 270;   // steep lines move leftwards
    const bool fromBottom = a >= 0 && a <= 180;  // other lines move upwards
    Sweep sweep{};
    if (steep) {
        sweep = fromRight ? Sweep{float(w - std::min(p0.x, p1.x)), 0, -1, 0}
                          : Sweep{-std::max(p0.x, p1.x), 0, +1, 0};
    } else {
        sweep = fromBottom ? Sweep{0, float(h - std::min(p0.y, p1.y)), 0, -1}
                           : Sweep{0, -std::max(p0.y, p1.y), 0, +1};
    }

    // The point list grows in blocks of 1000 points.
    constexpr std::size_t kBlock = 1000;
    std::vector<LinePoint> points(kBlock);
    points[0] = {nearest(double(sweep.xOffset) + p0.x), nearest(double(sweep.yOffset) + p0.y)};
    points[1] = {nearest(double(sweep.xOffset) + p1.x), nearest(double(sweep.yOffset) + p1.y)};
    std::size_t count = 2;
    auto beyond = [&](const LinePoint& p) {
        if (sweep.stepX > 0) return p.x > width;
        if (sweep.stepX < 0) return p.x < 0;
        if (sweep.stepY > 0) return p.y > height;
        return p.y < 0;
    };
    // One point at a time, so the sweep may end half-way through a line.
    for (;;) {
        const LinePoint& before = points[count - 2];
        points[count] = {before.x + sweep.stepX, before.y + sweep.stepY};
        ++count;
        if (count % kBlock == 0) points.resize(count + kBlock);
        if (beyond(points[count - 1]) && beyond(points[count - 2])) break;
    }
    points.resize(count);
    return points;
}

int clsGradient::DrawAngledGradient(QImage& dc, int width, int height, QWidget* owner) {
    try {
        const std::vector<LinePoint> points = LinePoints(width, height);
        std::vector<int> colours;
        BlendColors(color1_, color2_, nearest(double(points.size()) / 2), colours);
        // A half line at the end is not drawn; a later line paints over an earlier one.
        std::size_t line = 0;
        for (; 2 * line + 1 < points.size(); ++line) {
            const LinePoint& from = points[2 * line];
            const LinePoint& to = points[2 * line + 1];
            drawLineWithoutEnd(dc, from.x, from.y, to.x, to.y, rgbOf(colours.at(line)));
        }
        return int(line);
    } catch (const std::exception& e) {
        reportFailure(owner, e.what(), QStringLiteral("GradientRect.cls"));
        return 0;
    }
}

bool clsGradient::Draw(PictureBox& picObj) {
    try {
        const QSize client = picObj.clientSize();
        if (client.width() <= 1 || client.height() <= 1) return false;
        return DrawAngledGradient(picObj.image(), client.width(), client.height(), picObj.window()) > 0;
    } catch (const std::exception& e) {
        reportFailure(picObj.window(), e.what(), QString());
        return false;
    }
}

bool clsGradient::DrawPicture(QImage& picture) {
    if (picture.width() <= 1 || picture.height() <= 1) return false;
    return DrawAngledGradient(picture, picture.width(), picture.height(), nullptr) > 0;
}

void clsGradient::reportFailure(QWidget* owner, const char* what, const QString& title) {
    platform_.message(owner, platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                      QString::fromLocal8Bit(what), title);
}

}  // namespace tintara::gradient
