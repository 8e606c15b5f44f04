#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QImage;
class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::gradient {

class PictureBox;

// The side of the picture an image part receives from the gradient, in pixels.
inline constexpr int kGradientPictureSide = 256;

// clsGradient: a two-colour linear gradient at any angle over a picture box's
// whole client area. It lays a long line across the area at right angles to
// the gradient's direction and repeats it one pixel further each time until
// the area is crossed, each line in its own colour blended from Color1 (first
// line) to Color2 (last). Every step keeps the precision it is given (float
// where a value is stored, double in between, ties to even), because which
// lines are laid, and so the exact picture, depends on it.
//
// Colours are colour values (0x00BBGGRR, red in the low byte); the angle runs
// counter-clockwise from pointing right: 0 runs left to right, 90 bottom to
// top, 270 top to bottom.
class clsGradient {
public:
    // One end of a line, in pixels of the picture box.
    struct LinePoint {
        std::int32_t x;
        std::int32_t y;
        bool operator==(const LinePoint&) const = default;
    };

    // Failures are shown as message boxes through the platform.
    explicit clsGradient(platform::Platform& platform) : platform_(platform) {}

    // Draws into the box's persistent image; true when the gradient was drawn.
    // A client area of 1 pixel or less either way draws nothing. The caller
    // refreshes the box.
    bool Draw(PictureBox& picObj);
    // The same over a whole picture of its own, without a window (failures are
    // shown with no owner).
    bool DrawPicture(QImage& picture);

    // lSteps colours (at least 2) from lColor1 to lColor2 into laRetColors;
    // returns their number. The channel steps divide by the number of colours,
    // not one less, so the inner colours stop short of lColor2 and the last
    // entry jumps to it. The two end entries are the arguments unchanged.
    static int BlendColors(int lColor1, int lColor2, int lSteps, std::vector<int>& laRetColors);

    // A system colour value (negative, with 0 to 24 in its low 31 bits) is
    // stored as that system colour's RGB value; any other value unchanged.
    void setColor1(int lData) { color1_ = withSystemColour(lData); }
    int Color1() const { return color1_; }
    void setColor2(int lData) { color2_ = withSystemColour(lData); }
    int Color2() const { return color2_; }

    // Brought into 0 to 360: -30 is stored as 330, 725 as 5.
    void setAngle(float fData);
    float Angle() const { return angle_; }

    // The point list one drawing over width x height lays: entries 2k and
    // 2k + 1 are the ends of line k. Its length may be odd, when the sweep
    // stopped half-way through a line.
    std::vector<LinePoint> LinePoints(int width, int height) const;

private:
    struct PointF {
        float x;
        float y;
    };

    static int withSystemColour(int value);
    // Positive when lines were drawn, else 0 (a failure is reported here).
    int DrawAngledGradient(QImage& dc, int width, int height, QWidget* owner);
    static void RotatePoint(PointF centre, PointF& point, float angle);
    static double SafeDivide(double dividend, double divisor);
    void reportFailure(QWidget* owner, const char* what, const QString& title);

    platform::Platform& platform_;
    int color1_ = 0xFFFFD0;
    int color2_ = 0x400000;
    float angle_ = 315.0f;
};

}  // namespace tintara::gradient
