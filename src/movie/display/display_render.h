#pragma once

// Draws the levels of a stage into an image through the renderer: the
// display list walked in depth order with matrices and colour transforms
// concatenated down the tree, masks by clip depth, and offscreen layers for
// blend modes and filters.

#include <map>
#include <memory>
#include <utility>

#include <QColor>
#include <QImage>
#include <QSize>

#include "movie/render/bitmap_cache.h"
#include "movie/render/compiled_shape.h"
#include "movie/render/text_layout.h"
#include "movie/display/picture_cache.h"
#include "movie/display/stage.h"

namespace tintara::movie::display {

struct RenderOptions {
    QSize size;          // output pixels
    QSize stageSize;     // level 0's stage, pixels
    bool exactFit = false;  // stretch to the output; otherwise show all, centred
    QColor background = Qt::white;
    bool deviceFonts = true;
    // Low quality draws edges aliased and bitmaps unsmoothed, as the reference player's LOW setting.
    bool antialias = true;

    bool operator==(const RenderOptions&) const = default;
};

// What drawing keeps from one frame to the next: decoded bitmaps, compiled
// shapes, and pictures of the parts that did not change.
class RenderCache {
public:
    // Decoded bitmaps are reserved in `budget` (when given) before they are kept.
    void setDecodeBudget(render::DecodeBudget* budget) { budget_ = budget; }
    render::BitmapSource* bitmaps(const swf::Movie& movie);
    const render::CompiledShape& shape(const swf::Shape& shape);
    // A clip's drawing: kept while that shape lives (a changed drawing is a new shape).
    const render::CompiledShape& drawing(const std::shared_ptr<swf::Shape>& shape);
    const render::CompiledShape& glyph(const swf::Shape& glyph);
    // Glyph outlines of edit text fields.
    render::GlyphCache& fieldGlyphs() { return *fieldGlyphs_; }
    // A morph at a ratio; the last few ratios per morph are kept.
    const render::CompiledShape& morph(const swf::MorphShapeCharacter& morph, std::uint16_t ratio);
    // Forgets what belongs to movies that are gone.
    void trim(const Stage& stage);
    // Pictures of parts of the last frames; dropped when the options change.
    PictureCache& pictures(const RenderOptions& options);

private:
    render::DecodeBudget* budget_ = nullptr;
    std::map<const swf::Movie*, std::pair<std::weak_ptr<const swf::Movie>, std::unique_ptr<render::BitmapCache>>>
        bitmaps_;
    std::map<const swf::Shape*, render::CompiledShape> shapes_;
    std::map<std::weak_ptr<swf::Shape>, render::CompiledShape, std::owner_less<>> drawings_;
    std::map<const swf::Shape*, render::CompiledShape> glyphs_;
    std::map<std::pair<const swf::MorphShapeCharacter*, std::uint16_t>, render::CompiledShape> morphs_;
    std::unique_ptr<render::GlyphCache> fieldGlyphs_ = std::make_unique<render::GlyphCache>();
    PictureCache pictures_;
    RenderOptions picturesFor_;
};

QImage renderStage(const Stage& stage, const RenderOptions& options, RenderCache& cache);

}  // namespace tintara::movie::display
