// loadMovie of a picture file into a clip: the picture replaces the clip's
// content at its top-left corner once the frame ends, and scripts size it; its
// clip's _url is the picture's address.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "movie/player.h"
#include "support/movie_builders.h"
#include "support/temp_folder.h"

namespace tintara::movie {
namespace {

using swf::Assembler;

const QColor kLeft(255, 0, 0), kRight(0, 0, 255);

// A 16 x 8 PNG, left half red, right half blue.
void writePicture(const std::filesystem::path& file) {
    // The PNG is lossless, so the tests that use this picture can compare its colours exactly.
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(kLeft);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) picture.setPixelColor(x, y, kRight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed ASSERT returns from this function only; the caller goes on, without a picture file.
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
}

// holder at (10, 20) loads `file`; the first frame traces its width before the load.
std::vector<std::uint8_t> loaderMovie(const std::string& file) {
    Assembler a;
    // Arguments are pushed last first: depth 1, name "holder", then the count 2.
    a.Push(1, "holder", 2, "_root").GetVariable().Push("createEmptyMovieClip").CallMethod().Pop();
    a.Push("holder").GetVariable().Push("_x", 10).SetMember();
    a.Push("holder").GetVariable().Push("_y", 20).SetMember();
    a.Push(file, 1, "holder").GetVariable().Push("loadMovie").CallMethod().Pop();
    a.Push("holder").GetVariable().Push("_width").GetMember().Trace();
    swf::MovieOptions o;
    // The stage is given in twips, 20 to a pixel, so it is 100 x 50 pixels.
    o.stage = {0, 100 * 20, 0, 50 * 20};
    return testing::scriptMovie(a, o);
}

// `dir` is declared before `player` because members are initialised in that order and the player
// is built from it. The trace handler holds `this`, so the object has to stay where it was
// constructed.
struct Loaded {
    std::filesystem::path dir = testing::processTempFolder("tintara_picture_load");
    Player player{dir};
    std::vector<std::string> traces;

    explicit Loaded(const std::string& file, const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        std::filesystem::create_directories(dir);
        writePicture(dir / "pic.png");
        // Runs before the movie loads, since loading already runs the first frame and the picture
        // it asks for; a file written later would come too late.
        if (prepare) prepare(dir);
        player.setTraceHandler([this](std::string_view l) { traces.emplace_back(l); });
        EXPECT_TRUE(player.loadMovieBytes(0, loaderMovie(file))) << player.lastError();
    }
};

TEST(PictureLoadTest, PictureArrivesAtTheEndOfTheFrameAtTheClipsCorner) {
    Loaded l("pic.png");
    EXPECT_EQ(l.traces, std::vector<std::string>{"0"});  // not there while the loading frame runs
    EXPECT_EQ(l.player.getVariable("holder._width"), "16") << "there once the first frame has run";
    l.player.advanceFrame();
    EXPECT_EQ(l.player.getVariable("holder._width"), "16");
    EXPECT_EQ(l.player.getVariable("holder._url"),
              "file://" + std::filesystem::weakly_canonical(l.dir / "pic.png").generic_string());
    EXPECT_EQ(l.player.getVariable("_url"), "file:///test.swf") << "a movie given as bytes";
    EXPECT_EQ(l.player.getVariable("holder._height"), "8");
    EXPECT_EQ(l.player.getVariable("holder._x"), "10");

    // Doubles 16 x 8 to 32 x 16. With its corner at (10, 20) the picture covers x 10 to 42 and y
    // 20 to 36, and red meets blue at x = 26. The points at x 12 and 40 therefore lie in different
    // halves, and those at 8 and 44 just outside.
    ASSERT_TRUE(l.player.setVariable("holder._width", "32"));
    ASSERT_TRUE(l.player.setVariable("holder._height", "16"));
    const QImage f = l.player.render(l.player.stageSize());
    EXPECT_EQ(f.pixelColor(12, 22), kLeft);
    EXPECT_EQ(f.pixelColor(40, 34), kRight);
    EXPECT_EQ(f.pixelColor(8, 22), QColor(255, 255, 255)) << "nothing left of the clip";
    EXPECT_EQ(f.pixelColor(44, 22), QColor(255, 255, 255)) << "scaled to 32 pixels, no further";
}

TEST(PictureLoadTest, MissingOrForeignFilesLeaveTheClipAsItWas) {
    for (const char* file : {"absent.png", "../pic.png", "/etc/hostname"}) {
        SCOPED_TRACE(file);
        Loaded l(file);
        l.player.advanceFrame();
        EXPECT_EQ(l.player.getVariable("holder._width"), "0");
        // The position set by the script before the failed load is still there.
        EXPECT_EQ(l.player.getVariable("holder._x"), "10");
    }
}

// Camera-size photos, up to the bitmap limit: each arrives at its own size and shows.
TEST(PictureLoadTest, PicturesUpToTheBitmapLimitArriveAtTheirSize) {
    struct Case {
        int width, height;
        bool shows;
    };
    // The last two cases differ by one pixel of width. The 6000 x 4000 photo has far more pixels
    // than 16385 x 2 and still shows, so it is the length of the side that is refused, not the
    // area.
    for (const Case c : {Case{4000, 3000, true}, Case{6000, 4000, true}, Case{16384, 2, true}, Case{16385, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Loaded l("photo.jpg", [&](const std::filesystem::path& dir) {
            QImage photo(c.width, c.height, QImage::Format_RGB32);
            photo.fill(kLeft);
            // Fills each row's right half in place; RGB32 pixels have the size of a QRgb.
            // Subtracting the half keeps odd widths covered: 16385 starts at 8192 and fills 8193
            // pixels.
            for (int y = 0; y < c.height; ++y)
                std::fill_n(reinterpret_cast<QRgb*>(photo.scanLine(y)) + c.width / 2, c.width - c.width / 2, kRight.rgb());
            ASSERT_TRUE(photo.save(QString::fromStdString((dir / "photo.jpg").string()), "JPG", 90));
        });
        l.player.advanceFrame();
        // A refused picture leaves the clip empty, so its width reads "0" and there is nothing to
        // scale or render.
        EXPECT_EQ(l.player.getVariable("holder._width"), std::to_string(c.shows ? c.width : 0));
        if (!c.shows) continue;
        EXPECT_EQ(l.player.getVariable("holder._height"), std::to_string(c.height));
        // Every size is squeezed to 80 x 20 so that it fits the stage: x 10 to 90, y 20 to 40,
        // with the colours meeting at x = 50. The points at x 20 and 80 are 30 pixels from that
        // edge, away from blurring between the halves.
        ASSERT_TRUE(l.player.setVariable("holder._width", "80"));
        ASSERT_TRUE(l.player.setVariable("holder._height", "20"));
        const QImage f = l.player.render(l.player.stageSize());
        // JPEG keeps colours only nearly.
        auto near = [](QColor a, QColor b) {
            // Sums the differences of the three channels. Pure red and pure blue are 510 apart, so
            // a limit of 24 allows for compression but cannot confuse the halves.
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
        };
        EXPECT_TRUE(near(f.pixelColor(20, 30), kLeft)) << f.pixelColor(20, 30).name().toStdString();
        EXPECT_TRUE(near(f.pixelColor(80, 30), kRight)) << f.pixelColor(80, 30).name().toStdString();
    }
}

}  // namespace
}  // namespace tintara::movie
