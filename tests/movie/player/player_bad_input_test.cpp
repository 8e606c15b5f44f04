// Hostile movies through the whole engine: every truncated prefix of a valid
// movie, and seeded random byte changes in the body of a compressed movie
// (re-packed so that they pass zlib), each loaded into a Player, played for a
// few frames and rendered. A load may fail with a message; anything else it
// must survive: no crash, no hang, no sanitizer report. TINTARA_FUZZ_SEED and
// TINTARA_FUZZ_ROUNDS run another or a longer campaign; TINTARA_FUZZ_VERBOSE=1
// prints each case before it runs (to find the one that crashes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "movie/player.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "support/movie_builders.h"

namespace tintara::movie {
namespace {

const bool kVerbose = std::getenv("TINTARA_FUZZ_VERBOSE") != nullptr;

std::uint32_t fromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v ? std::uint32_t(std::strtoul(v, nullptr, 10)) : otherwise;
}

// Shapes of each fill kind with lines, two bitmaps, a two-frame sprite with a
// script, a mask, a blend mode and a filter: every path of the renderer.
swf::Bytes engineMovie(bool compressed) {
    swf::MovieWriter w({.version = 8, .stage = {0, 1600, 0, 1200}, .frameRate = 12, .compressed = compressed});
    w.backgroundColor({10, 20, 30, 255});
    w.defineBitmapRgba(1, 4, 4, testing::checkerPixels(4, 4, 2, {255, 0, 0, 255}, {0, 0, 255, 128}));
    w.defineBitmapRgb(2, 2, 2, swf::Bytes(12, 0x80));

    w.defineShape(3, testing::shapeWithEveryFill());
    w.defineShape(4, testing::bitmapShape(2, 2, 2, 100, 100));

    w.defineSprite(5, [](swf::SpriteWriter& s) {
        s.place(swf::placement(1, 3));
        s.doAction(swf::Assembler().Push("_x").Push(5).SetVariable());
        s.showFrame();
        s.remove(1);
        s.place(swf::placement(2, 4));
        s.showFrame();
    });

    swf::PlaceObject mask = swf::placement(1, 3);
    mask.clipDepth = 3;
    w.place(mask);
    swf::PlaceObject clip = swf::placement(2, 5);
    clip.version = 3;
    clip.name = "clip";
    clip.matrix = swf::Matrix{.a = 1.5, .d = 0.5, .tx = 200, .ty = 100};
    clip.blendMode = swf::BlendMode::Multiply;
    clip.filters = std::vector<swf::Filter>{swf::BlurFilter{}, swf::GlowFilter{}};
    w.place(clip);
    swf::PlaceObject picture = swf::placement(4, 4);
    picture.colorTransform = swf::ColorTransform{128, 256, 256, 200, 10, 0, 0, 0};
    w.place(picture);
    w.doAction(swf::Assembler().Push("clip").GetVariable().Push("_alpha").Push(50).SetMember().Push("hi").Trace());
    w.showFrame();
    w.doAction(swf::Assembler().GotoFrame(0));
    w.showFrame();
    return w.finish();
}

// Loads, plays three frames and renders; a failed load must say why.
void playSafely(const swf::Bytes& file, const std::string& what) {
    if (kVerbose) std::cerr << what << std::endl;
    Player player(std::filesystem::temp_directory_path());
    player.setTraceHandler([](std::string_view) {});
    if (!player.loadMovieBytes(0, file)) {
        EXPECT_FALSE(player.lastError().empty()) << what;
        return;
    }
    for (int frame = 0; frame < 3; ++frame) {
        player.advanceFrame();
        const QImage picture = player.render(QSize(40, 30));
        ASSERT_EQ(picture.size(), QSize(40, 30)) << what;
    }
}

TEST(EngineBadInput, TheMovieItselfPlays) {
    Player player(std::filesystem::temp_directory_path());
    std::vector<std::string> traces;
    player.setTraceHandler([&](std::string_view line) { traces.emplace_back(line); });
    ASSERT_TRUE(player.loadMovieBytes(0, engineMovie(true))) << player.lastError();
    player.advanceFrame();
    const QImage picture = player.render(QSize(80, 60));
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.front(), "hi");
    EXPECT_NE(picture.pixel(5, 5), QColor(10, 20, 30).rgb());  // the grey bitmap
}

TEST(EngineBadInput, EveryTruncatedPrefix) {
    const swf::Bytes file = engineMovie(false);
    for (std::size_t n = 0; n < file.size(); ++n)
        playSafely(swf::Bytes(file.begin(), file.begin() + std::ptrdiff_t(n)),
                   "prefix of " + std::to_string(n) + " bytes");
}

TEST(EngineBadInput, RandomByteChangesInTheCompressedBody) {
    const swf::Bytes file = engineMovie(true);
    const swf::Bytes plain = engineMovie(false);
    const swf::Bytes body(plain.begin() + 8, plain.end());
    const std::uint32_t seed = fromEnvironment("TINTARA_FUZZ_SEED", 90210);
    // Longer campaigns (TINTARA_FUZZ_ROUNDS=2000) meet changed scripts that loop or re-queue each
    // other until the frame's script budget stops them: a few seconds a case under the sanitizer.
    const std::uint32_t rounds = fromEnvironment("TINTARA_FUZZ_ROUNDS", 300);
    std::mt19937 rng(seed);
    for (std::uint32_t round = 0; round < rounds; ++round) {
        swf::Bytes changed = body;
        std::string where;
        for (int i = 0, changes = 1 + int(rng() % 3); i < changes; ++i) {
            const std::size_t at = rng() % changed.size();
            // Mostly single-bit flips, which keep most of the structure; some whole bytes.
            changed[at] = rng() % 4 ? std::uint8_t(changed[at] ^ (1u << (rng() % 8))) : std::uint8_t(rng());
            where += " body[" + std::to_string(at) + "]=" + std::to_string(changed[at]);
        }
        swf::Bytes repacked(file.begin(), file.begin() + 8);
        const swf::Bytes packed = swf::zlibCompress(changed);
        repacked.insert(repacked.end(), packed.begin(), packed.end());
        playSafely(repacked, "seed " + std::to_string(seed) + " round " + std::to_string(round) + ":" + where);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tintara::movie
