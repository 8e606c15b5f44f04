/*
 * Builds the in-between shape of a morph at one ratio. The ratio becomes a fraction t from 0 to 1,
 * bounds and styles are mixed pair by pair, then the start and end edge lists are walked in step.
 * The start list leads and gives the record order and style choices; the end list only supplies
 * the other end of each position. Two pens follow the unrounded start and end outlines and a third
 * the rounded result, and each edge moves all three on.
 */
#include "movie/render/morph.h"

#include <cmath>

namespace tintara::movie::render {

namespace {

// Edges are compared as absolute segments: a straight edge in one list may face
// a curve in the other, so both are turned into quadratic curves.
struct Segment {
    double cx, cy, ax, ay;  // control and anchor deltas
};

// A line becomes a curve with its control at the midpoint: a dx of 100 gives a control delta of 50
// and an anchor delta of 50. Only edges may be passed, as std::get throws on a style change.
Segment asSegment(const swf::ShapeRecord& r) {
    if (const auto* s = std::get_if<swf::StraightEdge>(&r))
        return Segment{s->dx / 2.0, s->dy / 2.0, s->dx / 2.0, s->dy / 2.0};
    const auto& c = std::get<swf::CurvedEdge>(r);
    return Segment{double(c.controlDx), double(c.controlDy), double(c.anchorDx), double(c.anchorDy)};
}

// The difference is taken in double, where two distant 32-bit values cannot overflow.
std::int32_t mixInt(std::int32_t a, std::int32_t b, double t) {
    return static_cast<std::int32_t>(std::lround(a + (double(b) - a) * t));
}
double mix(double a, double b, double t) { return a + (b - a) * t; }
std::uint8_t mixByte(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (double(b) - a) * t));
}

// Colour channels mix truncated, as the reference player's pictures show (two
// thirds of the way from 255 to 0 is 84, not 85).
std::uint8_t mixChannel(std::uint8_t a, std::uint8_t b, double t) {
    // The tiny addition keeps a value a rounding error short of a whole number from losing a
    // level. At ratio 43691, 255 to 0 gives about 84.996, which still becomes 84.
    return static_cast<std::uint8_t>(std::floor(a + (double(b) - a) * t + 1e-9));
}

swf::Rgba mixColor(const swf::Rgba& a, const swf::Rgba& b, double t) {
    return swf::Rgba{mixChannel(a.r, b.r, t), mixChannel(a.g, b.g, t), mixChannel(a.b, b.b, t),
                     mixChannel(a.a, b.a, t)};
}

swf::Matrix mixMatrix(const swf::Matrix& a, const swf::Matrix& b, double t) {
    return swf::Matrix{mix(a.a, b.a, t), mix(a.b, b.b, t), mix(a.c, b.c, t), mix(a.d, b.d, t),
                       mixInt(a.tx, b.tx, t), mixInt(a.ty, b.ty, t)};
}

swf::FillStyle mixFill(const swf::FillStyle& a, const swf::FillStyle& b, double t) {
    // What is not mixed below, such as the fill type and the bitmap, stays that of the start.
    swf::FillStyle f = a;
    f.color = mixColor(a.color, b.color, t);
    f.matrix = mixMatrix(a.matrix, b.matrix, t);
    f.gradient.focalPoint = mix(a.gradient.focalPoint, b.gradient.focalPoint, t);
    // Records pair by index, so the longer gradient loses its surplus ones.
    const std::size_t n = std::min(a.gradient.records.size(), b.gradient.records.size());
    f.gradient.records.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        f.gradient.records[i].ratio = mixByte(a.gradient.records[i].ratio, b.gradient.records[i].ratio, t);
        f.gradient.records[i].color = mixColor(a.gradient.records[i].color, b.gradient.records[i].color, t);
    }
    return f;
}

swf::LineStyle mixLine(const swf::LineStyle& a, const swf::LineStyle& b, double t) {
    swf::LineStyle l = a;
    l.width = static_cast<std::uint16_t>(std::lround(a.width + (double(b.width) - a.width) * t));
    l.color = mixColor(a.color, b.color, t);
    // With a stroke fill on one side only there is nothing to mix, and the start's setting stays.
    if (a.fill && b.fill) l.fill = mixFill(*a.fill, *b.fill, t);
    return l;
}

}  // namespace

swf::Shape morphShapeAt(const swf::MorphShapeCharacter& morph, std::uint16_t ratio) {
    const double t = ratio / 65535.0;
    swf::Shape shape;
    shape.version = morph.version == 2 ? 4 : 3;
    shape.bounds = swf::Rect{mixInt(morph.startBounds.xMin, morph.endBounds.xMin, t),
                             mixInt(morph.startBounds.xMax, morph.endBounds.xMax, t),
                             mixInt(morph.startBounds.yMin, morph.endBounds.yMin, t),
                             mixInt(morph.startBounds.yMax, morph.endBounds.yMax, t)};
    // The start decides how many styles there are, because its records, copied below, index into
    // these lists.
    for (std::size_t i = 0; i < morph.startFills.size(); ++i)
        shape.fillStyles.push_back(
            i < morph.endFills.size() ? mixFill(morph.startFills[i], morph.endFills[i], t) : morph.startFills[i]);
    for (std::size_t i = 0; i < morph.startLines.size(); ++i)
        shape.lineStyles.push_back(
            i < morph.endLines.size() ? mixLine(morph.startLines[i], morph.endLines[i], t) : morph.startLines[i]);

    // Walk both lists together. The end list holds edges and moves only (its
    // style changes carry no styles). Positions are interpolated as absolute
    // points and turned back into deltas, so rounding never opens a contour.
    std::size_t j = 0;
    const auto& end = morph.endEdges;
    // Looking for an edge skips style changes, but looking for a style change never passes an
    // edge. An extra change in the start list therefore leaves the end's edges in place for the
    // start edges that follow.
    auto nextEnd = [&](bool wantEdge) -> const swf::ShapeRecord* {
        while (j < end.size()) {
            const bool isEdge = !std::holds_alternative<swf::StyleChange>(end[j]);
            if (isEdge == wantEdge) return &end[j++];
            if (!wantEdge) return nullptr;
            ++j;  // a stray move in the end list where the start has an edge: ignored
        }
        return nullptr;
    };
    double sx = 0, sy = 0, ex = 0, ey = 0;  // pen positions in the start and end shapes
    std::int32_t ox = 0, oy = 0;            // and in the shape made
    auto at = [&](double a, double b) { return static_cast<std::int32_t>(std::lround(mix(a, b, t))); };
    for (const auto& record : morph.startEdges) {
        if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
            swf::StyleChange out = *change;
            const auto* other = nextEnd(false);
            const auto* endChange = other ? std::get_if<swf::StyleChange>(other) : nullptr;
            if (change->moveTo) {
                sx = change->moveTo->first;
                sy = change->moveTo->second;
                if (endChange && endChange->moveTo) {
                    ex = endChange->moveTo->first;
                    ey = endChange->moveTo->second;
                } else {
                    // Without a move to pair with, the end pen joins the start pen, so this point
                    // stays put at every ratio.
                    ex = sx;
                    ey = sy;
                }
                ox = at(sx, ex);
                oy = at(sy, ey);
                out.moveTo = std::make_pair(ox, oy);
            }
            shape.records.push_back(std::move(out));
            continue;
        }
        const swf::ShapeRecord* other = nextEnd(true);
        if (!other) break;
        const Segment a = asSegment(record), b = asSegment(*other);
        const double sCx = sx + a.cx, sCy = sy + a.cy, eCx = ex + b.cx, eCy = ey + b.cy;
        const double sAx = sCx + a.ax, sAy = sCy + a.ay, eAx = eCx + b.ax, eAy = eCy + b.ay;
        const std::int32_t ax = at(sAx, eAx), ay = at(sAy, eAy);
        if (std::holds_alternative<swf::StraightEdge>(record) && std::holds_alternative<swf::StraightEdge>(*other)) {
            // The delta runs from the rounded pen, so errors do not add up. Two edges of dx 1
            // morphing to dx 2 reach 1.5 and 3 at about halfway, stored as deltas 2 and 1;
            // rounding each delta alone would give 2 and 2 and end at 4.
            shape.records.push_back(swf::StraightEdge{ax - ox, ay - oy});
        } else {
            const std::int32_t cx = at(sCx, eCx), cy = at(sCy, eCy);
            shape.records.push_back(swf::CurvedEdge{cx - ox, cy - oy, ax - cx, ay - cy});
        }
        sx = sAx, sy = sAy, ex = eAx, ey = eAy, ox = ax, oy = ay;
    }
    return shape;
}

}  // namespace tintara::movie::render
