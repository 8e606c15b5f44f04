// The gradient renderer: which lines it lays on an area, its colour blend, its
// angle and colour properties, and the pictures it draws.
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

#include "gradient/gradient_renderer.h"
#include "gradient/picture_box.h"
#include "support/platform_doubles.h"

namespace tintara::gradient {
namespace {

using Point = clsGradient::LinePoint;

constexpr int kRed = 0x0000FF;  // colour values: red in the low byte

class GradientTest : public ::testing::Test {
protected:
    testing::FakePlatform platform;
    clsGradient gradient{platform};

    std::vector<Point> linesAt(float angle, int width = 256, int height = 256) {
        gradient.setAngle(angle);
        return gradient.LinePoints(width, height);
    }
    // A borderless box of the given client size, drawn black to red.
    QImage drawn(float angle, QSize size, bool* result = nullptr) {
        PictureBox box(false);
        box.resize(size);
        box.image().fill(Qt::white);
        gradient.setColor1(0);
        gradient.setColor2(kRed);
        gradient.setAngle(angle);
        const bool ok = gradient.Draw(box);
        if (result) *result = ok;
        return box.image();
    }
    static int valueAt(const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16;
    }
};

TEST_F(GradientTest, LinesOnASquareAtTheAxisAndDiagonalAngles) {
    struct Case {
        float angle;
        std::size_t points;
        Point first0, first1, last0, last1;
    };
    // Half the square's diagonal plus one pixel reaches 182 pixels either side of the centre.
    const Case cases[] = {
        {0, 516, {0, 310}, {0, -54}, {257, 310}, {257, -54}},          // vertical, left to right
        {90, 516, {310, 256}, {-54, 256}, {310, -1}, {-54, -1}},       // horizontal, upwards
        {180, 516, {256, -54}, {256, 310}, {-1, -54}, {-1, 310}},      // vertical, leftwards
        {270, 516, {-54, 0}, {310, 0}, {-54, 257}, {310, 257}},        // horizontal, downwards
        {45, 1030, {0, 257}, {-257, -1}, {514, 257}, {257, -1}},       // diagonal, swept rightwards
        // Stops after the first point of a line: its half line is not drawn.
        {315, 1029, {-257, 257}, {0, -1}, {256, 257}, {513, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const std::vector<Point> points = linesAt(c.angle);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points[0], c.first0);
        EXPECT_EQ(points[1], c.first1);
        const std::size_t last = (points.size() / 2 - 1) * 2;
        EXPECT_EQ(points[last], c.last0);
        EXPECT_EQ(points[last + 1], c.last1);
    }
    EXPECT_EQ(linesAt(315).back(), (Point{257, 257}));
}

TEST_F(GradientTest, BlendColorsDividesByTheNumberOfColours) {
    struct Case {
        int from, to, steps;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {0, kRed, 5, {0x00, 0x33, 0x66, 0x99, 0xFF}},  // 51 a step, then a jump to 255
        {0, kRed, 4, {0x00, 0x40, 0x80, 0xFF}},        // 63.75 and 127.5 go to 64 and the even 128
        {0x102030, 0x405060, 0, {0x102030, 0x405060}},
        {0x102030, 0x405060, 1, {0x102030, 0x405060}},
        // Channels apart; the ends are copied as given, high bits included.
        {int(0x80000019), 0xFF0000, 3, {int(0x80000019), 0x550011, 0xFF0000}},
        {0xFFFFFF, 0x000000, 3, {0xFFFFFF, 0xAAAAAA, 0x000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        std::vector<int> colours{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(clsGradient::BlendColors(c.from, c.to, c.steps, colours), int(c.colours.size()));
        EXPECT_EQ(colours, c.colours);
    }
}

TEST_F(GradientTest, PropertiesStartAtTheirInitialValuesAndNormaliseWhatIsSet) {
    EXPECT_EQ(gradient.Color1(), 0xFFFFD0);
    EXPECT_EQ(gradient.Color2(), 0x400000);
    EXPECT_EQ(gradient.Angle(), 315.0f);

    const std::pair<float, float> angles[] = {{-30, 330}, {-45, 315}, {360, 0}, {725, 5}, {359.5f, 359.5f}};
    for (auto [set, stored] : angles) {
        gradient.setAngle(set);
        EXPECT_EQ(gradient.Angle(), stored) << set;
    }
    EXPECT_EQ(linesAt(360), linesAt(0));

    // System colours by index take their RGB value; other values stay as set.
    const std::pair<int, int> colours[] = {
        {int(0x8000000F), 0xC8D0D4},  // button face
        {int(0x80000018), 0xE1FFFF},  // tooltip background
        {int(0x80000000), 0xC8D0D4},  // index 0, the scroll bar
        {int(0x80000019), int(0x80000019)},
        {-1, -1},
        {0x123456, 0x123456},
    };
    for (auto [set, stored] : colours) {
        gradient.setColor1(set);
        gradient.setColor2(set);
        EXPECT_EQ(gradient.Color1(), stored) << std::hex << set;
        EXPECT_EQ(gradient.Color2(), stored) << std::hex << set;
    }
}

TEST_F(GradientTest, AnAreaOfOnePixelEitherWayDrawsNothing) {
    for (QSize size : {QSize(1, 50), QSize(50, 1), QSize(0, 0)}) {
        bool result = true;
        const QImage image = drawn(0, size, &result);
        EXPECT_FALSE(result);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
    }
    bool result = false;
    drawn(0, {2, 2}, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GradientTest, AtTheAxisAnglesEdgeLinesShowTheColoursThePartNames) {
    std::vector<int> blend;
    clsGradient::BlendColors(0, kRed, 258, blend);
    const QImage right = drawn(0, {256, 256});
    const QImage up = drawn(90, {256, 256});
    const QImage down = drawn(270, {256, 256});
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(valueAt(right, 0, i), 0);
        EXPECT_EQ(valueAt(right, 255, i), blend[255]);  // colour 255 of 258: red never reaches 255
        EXPECT_EQ(valueAt(up, i, 255), blend[1]);       // the first line lies below the area
        EXPECT_EQ(valueAt(up, i, 0), blend[256]);
        EXPECT_EQ(valueAt(down, i, 0), 0);
        EXPECT_EQ(valueAt(down, i, 100), blend[100]);
    }
}

TEST_F(GradientTest, AtThirtyDegreesEachRowRunsThroughConsecutiveColours) {
    // Steep lines moved one column at a time: each paints one pixel of every
    // row, so a row holds consecutive colours, starting further on in higher rows.
    const QSize size(64, 64);
    const QImage image = drawn(30, size);
    const std::size_t points = linesAt(30, size.width(), size.height()).size();
    std::vector<int> blend;
    clsGradient::BlendColors(0, kRed, int(points + 1) / 2, blend);

    std::vector<int> start(size.height());
    for (int y = 0; y < size.height(); ++y) {
        SCOPED_TRACE(y);
        const auto found = std::find(blend.begin(), blend.end(), valueAt(image, 0, y));
        ASSERT_NE(found, blend.end());
        start[std::size_t(y)] = int(found - blend.begin());
        for (int x = 0; x < size.width(); ++x) ASSERT_EQ(valueAt(image, x, y), blend[std::size_t(start[y] + x)]);
        if (y > 0) {
            EXPECT_LE(start[y], start[y - 1]);
        }
    }
    // 64 rows at 30 degrees cross 64 x tan 30 = 37 columns.
    EXPECT_NEAR(start.front() - start.back(), 37, 1);
}

}  // namespace
}  // namespace tintara::gradient
