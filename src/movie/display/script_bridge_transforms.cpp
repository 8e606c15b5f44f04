// The bridge's answers to Color, Transform and Stage: a clip's matrix and colour
// transform, alone or through its parents, its box on the stage, and the stage size.

#include <algorithm>
#include <cmath>

#include "movie/display/bounds.h"
#include "movie/display/script_bridge.h"
#include "movie/display/sprite.h"
#include "movie/render/bitmap_decoder.h"

namespace tintara::movie::display {

namespace {

// Rounds to the nearest integer and clamps before the cast, because converting a double outside
// the 16-bit range is undefined. 51200 becomes 32767.
std::int16_t toFixed(double v) {
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

swf::ColorTransform toSwf(const render::ColorTransform& t) {
    swf::ColorTransform s;
    // Multipliers are stored in 256ths, so 1.0 becomes 256 and 1.5 becomes 384. The offsets below
    // are already in whole colour steps and are only rounded.
    s.rMul = toFixed(t.rMul * 256);
    s.gMul = toFixed(t.gMul * 256);
    s.bMul = toFixed(t.bMul * 256);
    s.aMul = toFixed(t.aMul * 256);
    s.rAdd = toFixed(t.rAdd);
    s.gAdd = toFixed(t.gAdd);
    s.bAdd = toFixed(t.bAdd);
    s.aAdd = toFixed(t.aAdd);
    return s;
}

}  // namespace

std::optional<swf::Matrix> ScriptBridge::clipMatrix(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (!d) return std::nullopt;
    return d->matrix;
}

void ScriptBridge::setClipMatrix(avm1::Object* clip, const swf::Matrix& matrix) {
    DisplayObject* d = displayOf(clip);
    if (!d) return;
    d->matrix = matrix;
    // Has to follow the assignment, so that the separate parts are worked out from the new matrix.
    d->decomposeMatrix();
    d->transformLockedByScript = true;
}

std::optional<swf::ColorTransform> ScriptBridge::clipColorTransform(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (!d) return std::nullopt;
    // Reading rounds to 256ths, so a multiplier of 0.3 comes back as 77/256, about 0.3008.
    return toSwf(d->colorTransform);
}

void ScriptBridge::setClipColorTransform(avm1::Object* clip, const swf::ColorTransform& cx) {
    DisplayObject* d = displayOf(clip);
    if (!d) return;
    d->colorTransform = render::ColorTransform::fromSwf(cx);
    d->transformLockedByScript = true;
}

avm1::SoundTransform* ScriptBridge::clipSoundTransform(avm1::Object* clip) {
    // No clip means the sound settings shared by the whole movie, while a clip that is gone gives
    // null. The pointer for a clip points into its instance and is good only as long as that
    // lives.
    if (!clip) return &globalSound_;
    DisplayObject* d = displayOf(clip);
    return d ? &d->sound : nullptr;
}

std::optional<double> ScriptBridge::exportedSoundDuration(avm1::Object* clip, std::string_view name) {
    // Without a clip the search uses level 0's movie; a clip that is gone finds nothing.
    const DisplayObject* d = clip ? displayOf(clip) : stage_.level(0);
    const swf::Movie* movie = d ? d->movie().get() : nullptr;
    if (!movie) return std::nullopt;
    for (const auto& e : movie->exports) {
        if (e.name != name) continue;
        // A matching name that isn't a sound doesn't end the search, as a later export may share
        // the name.
        if (const swf::SoundInfo* s = movie->sound(e.characterId)) return s->durationMs();
    }
    return std::nullopt;
}

std::optional<avm1::LibraryBitmap> ScriptBridge::exportedBitmap(avm1::Object* clip, std::string_view name) {
    const DisplayObject* d = clip ? displayOf(clip) : nullptr;
    // Unlike the sound lookup, a clip that is gone also falls back to level 0's movie.
    if (!d) d = stage_.level(0);
    const swf::Movie* movie = d ? d->movie().get() : nullptr;
    if (!movie) return std::nullopt;
    for (const auto& e : movie->exports) {
        if (e.name != name) continue;
        const swf::Character* c = movie->character(e.characterId);
        const auto* bm = c ? std::get_if<swf::BitmapCharacter>(c) : nullptr;
        if (!bm) continue;
        QImage img = render::decodeBitmap(*bm, movie->jpegTables);
        // The first bitmap under the name decides: if it can't be decoded, later exports aren't
        // tried.
        if (img.isNull()) return std::nullopt;
        // One 32-bit format for every source lets the rows below be copied as whole pixels.
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        avm1::LibraryBitmap out;
        out.width = img.width(), out.height = img.height();
        // Taken from the stored format, since after the conversion every image has an alpha
        // channel.
        out.transparent = bm->format == swf::BitmapFormat::JpegAlpha || bm->format == swf::BitmapFormat::LosslessAlpha;
        out.pixels.reserve(std::size_t(out.width) * std::size_t(out.height));
        for (int y = 0; y < img.height(); ++y) {
            // Goes row by row because an image finds its rows by their own stride, not by width
            // alone.
            const auto* row = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
            out.pixels.insert(out.pixels.end(), row, row + img.width());
        }
        return out;
    }
    return std::nullopt;
}

std::optional<swf::Matrix> ScriptBridge::clipConcatenatedMatrix(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (!d) return std::nullopt;
    return d->worldMatrix();
}

std::optional<swf::ColorTransform> ScriptBridge::clipConcatenatedColorTransform(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (!d) return std::nullopt;
    render::ColorTransform t = d->colorTransform;
    // Works outward from the clip to its root, with each parent on the left of the product.
    // Rounding waits until the end, so it doesn't build up over the levels.
    for (const Sprite* p = d->parent(); p; p = p->parent()) t = p->colorTransform * t;
    return toSwf(t);
}

std::optional<swf::Rect> ScriptBridge::clipPixelBounds(avm1::Object* clip) {
    DisplayObject* d = displayOf(clip);
    if (!d) return std::nullopt;
    auto b = boundsThrough(*d, d->worldMatrix());
    // A clip with nothing to measure gives a default box, while one that is gone gives no value.
    if (!b) return swf::Rect{};
    // Bounds are in twips, 20 to a pixel, so an xMax of 400 becomes 20.
    return swf::Rect{b->xMin / 20, b->xMax / 20, b->yMin / 20, b->yMax / 20};
}

// The size comes from the header of level 0's movie, and is 0 until one is there.
double ScriptBridge::stageWidth() {
    Sprite* root = stage_.level(0);
    return root && root->movie() ? root->movie()->header.widthPixels() : 0;
}

double ScriptBridge::stageHeight() {
    Sprite* root = stage_.level(0);
    return root && root->movie() ? root->movie()->header.heightPixels() : 0;
}

}  // namespace tintara::movie::display
