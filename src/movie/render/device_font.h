#pragma once

// The bundled free font that stands in for device fonts (DejaVu Sans, compiled
// into the library as a resource, so nothing depends on installed fonts).
// Glyph outlines come through QRawFont, which needs a QGuiApplication; without
// one the device font is unavailable and text in it is not drawn.

#include <cstdint>
#include <map>
#include <mutex>

#include <QRawFont>

#include "movie/render/compiled_shape.h"

namespace tintara::movie::render {

class DeviceFont {
public:
    static constexpr double kEmSquare = 1024;  // the units of its outlines and metrics

    // The process's one device font (loaded on first use), or nullptr when it
    // cannot be loaded here.
    static DeviceFont* instance();

    // Outline of a character in the EM square, or nullptr when the font has none.
    const CompiledShape* glyph(char32_t code);
    double advance(char32_t code);  // EM units
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }

private:
    explicit DeviceFont(QRawFont font);
    quint32 glyphIndex(char32_t code) const;

    QRawFont font_;
    double ascent_ = 0, descent_ = 0;
    std::mutex mutex_;  // the font and its glyphs, for players on several threads
    std::map<char32_t, CompiledShape> glyphs_;
};

}  // namespace tintara::movie::render
