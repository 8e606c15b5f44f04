#pragma once

// A template-like movie for the effects tests, made with the project's SWF
// writer: a compressed version-6 movie of 100 x 100 pixels, the left half one
// colour and the right half another; optionally a clip named shading in the
// top left corner, a black square on white drawn at the alpha given.

#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

#include "movie/swf/writer.h"

namespace tintara::effects::testing {

namespace swf = movie::swf;

inline constexpr int kSize = 100;
inline const QColor kLeft(200, 100, 50), kRight(10, 240, 128);
// Inside the shading's black square, and outside the shading in either half.
inline constexpr int kInShadingX = 10, kInShadingY = 10;

inline swf::Rgba rgba(QColor c) {
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()), 255};
}

// shadingAlpha: the shading clip's alpha multiplier (256 for 100 %); none, no shading clip.
inline std::vector<std::uint8_t> shadedTemplate(std::optional<std::int16_t> shadingAlpha) {
    swf::MovieWriter w({.version = 6, .stage = {0, kSize * 20, 0, kSize * 20}, .frameRate = 12, .compressed = true});
    w.defineShape(1, swf::rectangleShape({0, kSize * 10, 0, kSize * 20}, rgba(kLeft)));
    w.defineShape(2, swf::rectangleShape({kSize * 10, kSize * 20, 0, kSize * 20}, rgba(kRight)));
    w.place(swf::placement(1, 1));
    w.place(swf::placement(2, 2));
    if (shadingAlpha) {
        w.defineShape(3, swf::rectangleShape({0, 400, 0, 400}, {255, 255, 255, 255}));
        w.defineShape(4, swf::rectangleShape({100, 300, 100, 300}, {0, 0, 0, 255}));
        w.defineSprite(5, [](swf::SpriteWriter& s) {
            s.place(swf::placement(1, 3));
            s.place(swf::placement(2, 4));
            s.showFrame();
        });
        swf::PlaceObject shading = swf::placement(3, 5);
        shading.name = "shading";
        swf::ColorTransform alpha;
        alpha.aMul = *shadingAlpha;
        shading.colorTransform = alpha;
        w.place(shading);
    }
    w.showFrame();
    return w.finish();
}

}  // namespace tintara::effects::testing
