// The drawing API of MovieClip: lineStyle, beginFill, beginGradientFill, moveTo, lineTo,
// curveTo, endFill and clear build the clip's drawing, a shape drawn beneath its children.
// Every fill starts a layer of its own, so later fills cover earlier ones; a fill's
// contour is closed when it ends (endFill, a new fill, a moveTo).

#include <algorithm>
#include <cmath>

#include "movie/avm1/array_object.h"
#include "movie/avm1/vm.h"
#include "movie/display/clip_object.h"
#include "movie/display/display_classes.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

namespace {

using avm1::NativeCall;
using avm1::Value;

// A script drawing in a loop must not grow a shape without end.
constexpr std::size_t kMaxDrawingRecords = 500'000;
// Two coordinates at opposite limits differ by 2e8, so the deltas that lineTo and curveTo store
// still fit in int32.
constexpr double kMaxCoordinate = 1e8;  // twips: far outside any stage, inside int32

// Where the pen is and what the current layer draws with.
struct Pen {
    std::int32_t x = 0, y = 0;
    bool filling = false;
    std::int32_t fillX = 0, fillY = 0;  // the open contour's start
    // SIZE_MAX means no layer has started. Records are only appended until clear, so the index
    // stays good across calls.
    std::size_t layer = SIZE_MAX;       // index of the layer's StyleChange record
    std::uint32_t line = 0;             // 1-based into the layer's line styles; 0: none
    std::optional<swf::LineStyle> lineStyle;
    bool hasBounds = false;  // an edge gave the shape's box its start
};

// Null when `this` is no clip, has no live display object or is not a sprite; the drawing methods
// then do nothing and return undefined.
Sprite* thisSprite(NativeCall& c) {
    ClipObject* clip = asClip(c.thisObj);
    DisplayObject* d = clip ? clip->live() : nullptr;
    return d ? d->asSprite() : nullptr;
}

// Pixels to twips, rounded: 10.26 gives 205.2, then 205. NaN and infinities become 0, and the
// clamp comes before the cast because casting an out-of-range double is undefined.
std::int32_t toTwips(NativeCall& c, const Value& v) {
    double d = c.vm.toNumber(v) * 20;
    if (!std::isfinite(d)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(d), -kMaxCoordinate, kMaxCoordinate));
}

// Script alpha is a percentage: 40 gives 102. A missing argument means opaque, while one that is
// not a number means fully transparent.
std::uint8_t alphaArg(NativeCall& c, const Value& v) {
    if (v.isUndefined()) return 255;
    double a = c.vm.toNumber(v);
    if (std::isnan(a)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 100.0) * 2.55));
}

// Reads 0xRRGGBB; the narrowing casts drop higher bits. 0xFF8000 gives 255, 128, 0.
swf::Rgba colourArg(NativeCall& c, const Value& rgb, std::uint8_t alpha) {
    std::uint32_t v = static_cast<std::uint32_t>(c.vm.toInt32(rgb));
    return swf::Rgba{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), alpha};
}

// The drawing, ready to change: the renderer and the bounds read `drawing`, so a change makes
// a new shape (the old one moves over unless a duplicate shares it).
class Editor {
public:
    // An Editor lives for one script call. From here until the destructor runs, the sprite's own
    // `drawing` may be a moved-from shape, so work on `shape_` only.
    explicit Editor(Sprite& s) : s_(s) {
        if (!s.drawingPen) s.drawingPen = std::make_shared<Pen>();
        // The cast is unchecked: whatever is stored in `drawingPen` has to be a Pen. The sprite
        // keeps it so that position, styles and the open contour carry over to the next call.
        pen_ = std::static_pointer_cast<Pen>(s.drawingPen);
        if (!s.drawing) {
            shape_ = std::make_shared<swf::Shape>();
            shape_->version = 4;
        } else if (s.drawing.use_count() == 1) {
            // The render cache holds drawings by weak pointer, which use_count leaves out, so a
            // sole owner's records are moved instead of copied on each call.
            shape_ = std::make_shared<swf::Shape>(std::move(*s.drawing));
        } else {
            shape_ = std::make_shared<swf::Shape>(*s.drawing);
        }
    }
    // Stores the result under a new address, even when nothing was changed. RenderCache::drawing
    // looks shapes up by that pointer, so editing a shape in place would leave the old compiled
    // picture on screen.
    ~Editor() { s_.drawing = std::move(shape_); }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Pen& pen() { return *pen_; }
    // Tested once before an operation, not for each record. A moveTo that has to close a contour
    // appends four records, so the list can end slightly above the limit.
    bool full() const { return shape_->records.size() >= kMaxDrawingRecords; }

    // A new layer holding `fill` (if any) and the current line style.
    void startLayer(std::optional<swf::FillStyle> fill) {
        // Must come first: the closing edge belongs to the old layer and its style indexes, and it
        // can move the pen back to the contour's start, which is where the new layer then begins.
        closeFill();
        swf::StyleChange sc;
        sc.hasNewStyles = true;
        sc.moveTo = std::make_pair(pen_->x, pen_->y);
        if (fill) {
            sc.newFillStyles.push_back(std::move(*fill));
            sc.fill1 = 1;
        }
        // Style indexes count within one layer, so the current line style is listed again here and
        // becomes number 1, whatever its number was before.
        pen_->line = 0;
        if (pen_->lineStyle) {
            sc.newLineStyles.push_back(*pen_->lineStyle);
            pen_->line = 1;
        }
        sc.line = pen_->line;
        // Taken before the append, so it is the index of the record about to be added, the one
        // setLine later extends.
        pen_->layer = shape_->records.size();
        shape_->records.emplace_back(std::move(sc));
        pen_->filling = fill.has_value();
        pen_->fillX = pen_->x;
        pen_->fillY = pen_->y;
    }

    // Changes the line inside a running layer. The style is appended to the layer's head record,
    // so numbers used by earlier edges stay valid: after a layer that began with one line, the
    // next style becomes 2.
    void setLine(std::optional<swf::LineStyle> style) {
        pen_->lineStyle = std::move(style);
        if (pen_->layer == SIZE_MAX) return;  // the first layer takes it when it starts
        // This reference must not be used after the emplace_back below, which may reallocate the
        // records.
        auto& head = std::get<swf::StyleChange>(shape_->records[pen_->layer]);
        swf::StyleChange sc;
        if (pen_->lineStyle) {
            head.newLineStyles.push_back(*pen_->lineStyle);
            pen_->line = static_cast<std::uint32_t>(head.newLineStyles.size());
        } else {
            pen_->line = 0;
        }
        sc.line = pen_->line;
        shape_->records.emplace_back(std::move(sc));
    }

    // Closes the current contour but leaves `filling` set, so one fill can hold several contours.
    // Before the first layer only the pen moves; startLayer writes the position later.
    void moveTo(std::int32_t x, std::int32_t y) {
        closeContour();
        pen_->x = x;
        pen_->y = y;
        pen_->fillX = x;
        pen_->fillY = y;
        if (pen_->layer == SIZE_MAX) return;
        swf::StyleChange sc;
        sc.moveTo = std::make_pair(x, y);
        shape_->records.emplace_back(std::move(sc));
    }

    void lineTo(std::int32_t x, std::int32_t y) {
        ensureLayer();
        // Edges are stored relative to the pen, so the pen may move only after the record and the
        // bounds are done.
        shape_->records.emplace_back(swf::StraightEdge{x - pen_->x, y - pen_->y});
        // A moveTo does not touch the bounds, so the edge's start is added here along with its
        // end.
        include(pen_->x, pen_->y);
        include(x, y);
        pen_->x = x;
        pen_->y = y;
    }

    void curveTo(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y) {
        ensureLayer();
        // The control point is relative to the pen, the end point relative to the control point:
        // from 0,0 by 100,0 to 100,100 gives 100, 0, 0, 100.
        shape_->records.emplace_back(swf::CurvedEdge{cx - pen_->x, cy - pen_->y, x - cx, y - cy});
        include(pen_->x, pen_->y);
        includeCurve(pen_->x, pen_->y, cx, cy, x, y);
        include(x, y);
        pen_->x = x;
        pen_->y = y;
    }

    void closeFill() {
        // Before the flag is cleared, since closeContour does nothing once `filling` is false.
        closeContour();
        pen_->filling = false;
    }

    // Resets the Pen in place because the sprite holds the same object. Position, line style and
    // layer all go, so a following lineTo starts at 0,0 without a line.
    void clear() {
        *shape_ = swf::Shape{};
        shape_->version = 4;
        *pen_ = Pen{};
    }

private:
    // Lets edges be drawn without a beginFill: the layer has no fill and takes up the pending line
    // style.
    void ensureLayer() {
        if (pen_->layer == SIZE_MAX) startLayer(std::nullopt);
    }

    // An open fill contour goes back to its start, unstroked.
    void closeContour() {
        // With a contour from 0,0 through 2000,0 to 2000,2000, the closing edge is -2000,-2000.
        // Both its ends were already counted by earlier edges, so the bounds need no update.
        if (!pen_->filling || (pen_->x == pen_->fillX && pen_->y == pen_->fillY)) return;
        // The line is switched off for the closing edge, then set back to the same number, so the
        // records again agree with `pen_->line`.
        std::uint32_t line = pen_->line;
        swf::StyleChange off;
        off.line = 0;
        shape_->records.emplace_back(std::move(off));
        shape_->records.emplace_back(swf::StraightEdge{pen_->fillX - pen_->x, pen_->fillY - pen_->y});
        swf::StyleChange on;
        on.line = line;
        shape_->records.emplace_back(std::move(on));
        pen_->x = pen_->fillX;
        pen_->y = pen_->fillY;
    }

    // The box covers the edges and half the current line's width around them.
    void include(std::int32_t x, std::int32_t y) {
        // A nonzero `line` implies that `lineStyle` is set, which makes the dereference valid. A
        // 20 twip line adds 10 on each side; `edgeBounds` leaves the width out.
        std::int32_t half = pen_->line ? pen_->lineStyle->width / 2 : 0;
        swf::Rect& b = shape_->bounds;
        swf::Rect& e = shape_->edgeBounds;
        // The first point replaces the empty box instead of growing it; otherwise the box would
        // always reach to 0,0.
        if (!pen_->hasBounds) {
            b = {x - half, x + half, y - half, y + half};
            e = {x, x, y, y};
            pen_->hasBounds = true;
            return;
        }
        b.xMin = std::min(b.xMin, x - half);
        b.xMax = std::max(b.xMax, x + half);
        b.yMin = std::min(b.yMin, y - half);
        b.yMax = std::max(b.yMax, y + half);
        e.xMin = std::min(e.xMin, x);
        e.xMax = std::max(e.xMax, x);
        e.yMin = std::min(e.yMin, y);
        e.yMax = std::max(e.yMax, y);
    }
    // The extreme points of a quadratic curve, where its derivative is 0.
    void includeCurve(double x0, double y0, double cx, double cy, double x1, double y1) {
        auto extreme = [](double a, double c, double b) -> std::optional<double> {
            // Start 0, control 100 and end 0 give d = -200 and t = 0.5, where the curve reaches
            // 50. A zero d means a constant slope, so no turning point; one outside 0..1 is
            // covered by the end points.
            double d = a - 2 * c + b;
            if (d == 0) return std::nullopt;
            double t = (a - c) / d;
            if (t <= 0 || t >= 1) return std::nullopt;
            return t;
        };
        auto at = [](double a, double c, double b, double t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; };
        // Each axis can turn at its own t. Points on the curve are added, not the control point,
        // which may lie well outside it.
        if (auto t = extreme(x0, cx, x1))
            include(static_cast<std::int32_t>(std::lround(at(x0, cx, x1, *t))), static_cast<std::int32_t>(std::lround(at(y0, cy, y1, *t))));
        if (auto t = extreme(y0, cy, y1))
            include(static_cast<std::int32_t>(std::lround(at(x0, cx, x1, *t))), static_cast<std::int32_t>(std::lround(at(y0, cy, y1, *t))));
    }

    Sprite& s_;
    std::shared_ptr<Pen> pen_;
    std::shared_ptr<swf::Shape> shape_;
};

Value mcLineStyle(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s) return Value();
    Editor e(*s);
    // Calling without a width removes the line: later edges carry no stroke until another
    // lineStyle.
    if (c.argc() == 0 || c.arg(0).isUndefined()) {
        e.setLine(std::nullopt);
        return Value();
    }
    double w = c.vm.toNumber(c.arg(0));
    swf::LineStyle style;
    // Pixels to twips, cut to a whole number: 1.5 gives 30. The limit of 255 gives 5100, which
    // fits 16 bits.
    style.width = static_cast<std::uint16_t>(std::isfinite(w) ? std::clamp(w, 0.0, 255.0) * 20 : 0);
    style.color = colourArg(c, c.arg(1), alphaArg(c, c.arg(2)));
    style.pixelHinting = c.vm.toBoolean(c.arg(3));
    if (c.arg(4).isString()) {
        std::string_view mode = c.arg(4).asString().view();
        // "none" sets both flags, "horizontal" and "vertical" one each, and other strings neither.
        style.noHScale = mode == "none" || mode == "horizontal";
        style.noVScale = mode == "none" || mode == "vertical";
    }
    if (c.arg(5).isString()) {
        std::string_view cap = c.arg(5).asString().view();
        // One argument sets both ends; an unrecognised string gives round caps, and likewise round
        // joins below.
        style.startCap = style.endCap = cap == "none" ? swf::CapStyle::None
                                        : cap == "square" ? swf::CapStyle::Square
                                                          : swf::CapStyle::Round;
    }
    if (c.arg(6).isString()) {
        std::string_view join = c.arg(6).asString().view();
        style.join = join == "miter" ? swf::JoinStyle::Miter : join == "bevel" ? swf::JoinStyle::Bevel : swf::JoinStyle::Round;
    }
    if (c.argc() > 7) {
        double m = c.vm.toNumber(c.arg(7));
        style.miterLimit = std::isfinite(m) ? std::clamp(m, 1.0, 255.0) : 3;
    }
    e.setLine(style);
    return Value();
}

Value mcBeginFill(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s) return Value();
    Editor e(*s);
    if (c.argc() == 0 || c.arg(0).isUndefined()) {
        e.startLayer(std::nullopt);  // no fill until the next one
        return Value();
    }
    swf::FillStyle fill;
    fill.color = colourArg(c, c.arg(0), alphaArg(c, c.arg(1)));
    e.startLayer(fill);
    return Value();
}

// The gradient box of a matrix object: {a, b, c, d, tx, ty} or {matrixType: "box", x, y, w, h, r}.
std::optional<swf::Matrix> gradientMatrix(NativeCall& c, avm1::Object* m) {
    auto num = [&](const char* name) { return c.vm.toNumber(c.vm.get(m, name)); };
    swf::Matrix out;
    if (c.vm.toString(c.vm.get(m, "matrixType")).view() == "box") {
        double x = num("x"), y = num("y"), w = num("w"), h = num("h"), r = num("r");
        // One NaN or infinity among the terms makes the whole sum non-finite, so a single test
        // covers all five values.
        if (!std::isfinite(x + y + w + h + r)) return std::nullopt;
        // The gradient square spans -16384..16384 twips.
        double sx = w / 1638.4, sy = h / 1638.4;
        // Scale, then rotation by r radians. The square is 32768 twips or 1638.4 pixels wide, so a
        // box 819.2 wide scales by 0.5.
        out.a = sx * std::cos(r);
        out.b = sx * std::sin(r);
        out.c = -sy * std::sin(r);
        out.d = sy * std::cos(r);
        // The square is centred on its origin, so the translation is the box's centre: x 10 and w
        // 100 give 60 pixels, or 1200 twips.
        out.tx = static_cast<std::int32_t>(std::clamp((x + w / 2) * 20, -kMaxCoordinate, kMaxCoordinate));
        out.ty = static_cast<std::int32_t>(std::clamp((y + h / 2) * 20, -kMaxCoordinate, kMaxCoordinate));
        return out;
    }
    // A flash.geom.Matrix (createGradientBox): it maps the gradient square, 1638.4 pixels
    // wide as in the file, so only the translation changes units.
    double a = num("a"), b = num("b"), cc = num("c"), d = num("d"), tx = num("tx"), ty = num("ty");
    if (!std::isfinite(a + b + cc + d + tx + ty)) return std::nullopt;
    out.a = a, out.b = b, out.c = cc, out.d = d;
    out.tx = static_cast<std::int32_t>(std::clamp(tx * 20, -kMaxCoordinate, kMaxCoordinate));
    out.ty = static_cast<std::int32_t>(std::clamp(ty * 20, -kMaxCoordinate, kMaxCoordinate));
    return out;
}

Value mcBeginGradientFill(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s) return Value();
    auto* colours = dynamic_cast<avm1::ArrayObject*>(c.arg(1).objectOrNull());
    auto* alphas = dynamic_cast<avm1::ArrayObject*>(c.arg(2).objectOrNull());
    auto* ratios = dynamic_cast<avm1::ArrayObject*>(c.arg(3).objectOrNull());
    avm1::Object* matrix = c.arg(4).objectOrNull();
    std::string type(c.vm.toString(c.arg(0)).view());
    Editor e(*s);
    // Unusable arguments still start a layer, one without fill, so that the previous fill ends
    // here instead of running on.
    if (!colours || !alphas || !ratios || !matrix || (type != "linear" && type != "radial")) {
        e.startLayer(std::nullopt);
        return Value();
    }
    // The shortest array decides how many colours are used, at most 15, so the loop never reads
    // past one of them.
    std::size_t n = std::min({colours->length(), alphas->length(), ratios->length(), std::size_t(15)});
    auto m = gradientMatrix(c, matrix);
    if (n == 0 || !m) {
        e.startLayer(std::nullopt);
        return Value();
    }
    swf::FillStyle fill;
    fill.type = type == "linear" ? swf::FillType::LinearGradient : swf::FillType::RadialGradient;
    fill.matrix = *m;
    for (std::size_t i = 0; i < n; ++i) {
        double r = c.vm.toNumber(ratios->at(i));
        swf::GradientRecord rec;
        rec.ratio = static_cast<std::uint8_t>(std::isfinite(r) ? std::clamp(r, 0.0, 255.0) : 0);
        rec.color = colourArg(c, colours->at(i), alphaArg(c, alphas->at(i)));
        fill.gradient.records.push_back(rec);
    }
    std::string spread(c.vm.toString(c.arg(5)).view());
    // A missing or unknown spread method falls back to Pad.
    fill.gradient.spread = spread == "reflect" ? swf::SpreadMode::Reflect
                           : spread == "repeat" ? swf::SpreadMode::Repeat
                                                : swf::SpreadMode::Pad;
    if (c.vm.toString(c.arg(6)).view() == "linearRGB") fill.gradient.interpolation = swf::InterpolationMode::Linear;
    e.startLayer(fill);
    return Value();
}

Value mcMoveTo(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 2) return Value();
    Editor e(*s);
    // Once the shape is full, further moves and edges are dropped silently.
    if (!e.full()) e.moveTo(toTwips(c, c.arg(0)), toTwips(c, c.arg(1)));
    return Value();
}

Value mcLineTo(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 2) return Value();
    Editor e(*s);
    if (!e.full()) e.lineTo(toTwips(c, c.arg(0)), toTwips(c, c.arg(1)));
    return Value();
}

Value mcCurveTo(NativeCall& c) {
    Sprite* s = thisSprite(c);
    if (!s || c.argc() < 4) return Value();
    Editor e(*s);
    // Script order is control point first, then end point.
    if (!e.full())
        e.curveTo(toTwips(c, c.arg(0)), toTwips(c, c.arg(1)), toTwips(c, c.arg(2)), toTwips(c, c.arg(3)));
    return Value();
}

Value mcEndFill(NativeCall& c) {
    // The temporary Editor is destroyed at the end of this statement, which is when the sprite
    // receives its closed shape.
    if (Sprite* s = thisSprite(c)) Editor(*s).closeFill();
    return Value();
}

Value mcClear(NativeCall& c) {
    if (Sprite* s = thisSprite(c)) Editor(*s).clear();
    return Value();
}

constexpr avm1::NativeMethod kMethods[] = {
    {"lineStyle", mcLineStyle},
    {"beginFill", mcBeginFill},
    {"beginGradientFill", mcBeginGradientFill},
    {"moveTo", mcMoveTo},
    {"lineTo", mcLineTo},
    {"curveTo", mcCurveTo},
    {"endFill", mcEndFill},
    {"clear", mcClear},
};

}  // namespace

// The functions find their clip through the call's `this`, so one set on the prototype serves the
// clips that inherit from it.
void defineDrawingMethods(avm1::Realm& realm, avm1::Object* mcProto) { realm.defineMethods(mcProto, kMethods); }

}  // namespace tintara::movie::display
