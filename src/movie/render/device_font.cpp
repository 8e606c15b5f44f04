/*
 * Loads one embedded font for the process and serves its glyph outlines and metrics. Outlines are
 * built on first request and cached by character, while advances are looked up each time. One lock
 * guards loading and another, per font, guards glyph and advance lookups.
 */
#include "movie/render/device_font.h"

#include <memory>
#include <mutex>

#include <QFile>
#include <QGuiApplication>

namespace tintara::movie::render {

DeviceFont* DeviceFont::instance() {
    // Players on several threads at once share the one font.
    static std::mutex loading;
    static std::unique_ptr<DeviceFont> font;
    static bool tried = false;
    std::lock_guard lock(loading);
    // A call before the application exists does not count as a try, so a later one can still load
    // the font; a failed load is final.
    if (!tried && QGuiApplication::instance()) {
        tried = true;
        QFile file(QStringLiteral(":/tintara/fonts/DejaVuSans.ttf"));
        if (file.open(QIODevice::ReadOnly)) {
            QRawFont raw(file.readAll(), kEmSquare);
            if (raw.isValid()) font.reset(new DeviceFont(raw));
        }
    }
    return font.get();
}

DeviceFont::DeviceFont(QRawFont font) : font_(std::move(font)) {
    ascent_ = font_.ascent();
    descent_ = font_.descent();
}

// Takes no lock itself: both callers already hold mutex_, which is not recursive.
quint32 DeviceFont::glyphIndex(char32_t code) const {
    const char32_t codes[1] = {code};
    const QString s = QString::fromUcs4(codes, 1);
    const QList<quint32> indexes = font_.glyphIndexesForString(s);
    return indexes.isEmpty() ? 0 : indexes.front();
}

const CompiledShape* DeviceFont::glyph(char32_t code) {
    // Entries are never removed, so a shape handed out stays valid after the lock.
    std::lock_guard lock(mutex_);
    auto it = glyphs_.find(code);
    if (it == glyphs_.end()) {
        CompiledShape shape;
        const quint32 index = glyphIndex(code);
        // A missing character is cached too, as a shape without layers, so it is searched for only
        // once. A blank glyph still gets a layer and is returned as a shape.
        if (index != 0) {
            CompiledFill fill;
            fill.hasStyle = false;
            fill.path = font_.pathForGlyph(index);
            shape.bounds = fill.path.boundingRect();
            CompiledLayer layer;
            layer.fills.push_back(std::move(fill));
            shape.layers.push_back(std::move(layer));
        }
        it = glyphs_.emplace(code, std::move(shape)).first;
    }
    return it->second.layers.empty() ? nullptr : &it->second;
}

double DeviceFont::advance(char32_t code) {
    std::lock_guard lock(mutex_);
    const quint32 index = glyphIndex(code);
    const QList<QPointF> advances = font_.advancesForGlyphIndexes(QList<quint32>{index});
    return advances.isEmpty() ? 0 : advances.front().x();
}

}  // namespace tintara::movie::render
