/*
 * Turns a shape's record list into painter paths, grouped in layers of fills and lines. Compiler
 * walks the records with a pen and the current style choices, and addEdge files each edge under
 * the fills on its two sides and under its line. A record with new styles ends one layer and
 * starts the next, since style numbers count within the current lists. When a layer ends,
 * joinContours chains the loose edges of each fill into contours, while lines were already built
 * in drawing order. Curves become chords as they are appended to a path.
 */
#include "movie/render/compiled_shape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace tintara::movie::render {

namespace {

// A directed edge in absolute twips. The control point counts only when curved is set; reversing
// keeps it, so both directions trace the same outline.
struct Edge {
    QPointF from, control, to;
    bool curved = false;

    Edge reversed() const { return Edge{to, control, from, curved}; }
};

using PointKey = std::pair<double, double>;
// Gives exact comparison and an ordering for the map, where QPointF's own equality is approximate.
PointKey key(const QPointF& p) { return {p.x(), p.y()}; }

// Curves are turned into lines here, once, in the shape's own twips, as the reference
// does: chords stray from the curve by at most a tenth of a pixel of the shape. The
// points are spread so that every chord strays about as much (the curve is mapped onto a
// parabola whose arc-length integral is approximated in closed form); aliased edges
// then cover the same pixels as the reference's.
constexpr double kCurveTolerance = 2;  // twips
constexpr int kMaxChords = 1000;

double parabolaIntegral(double x) {
    constexpr double d = 0.67;
    return x / (1 - d + std::pow(d * d * d * d + 0.25 * x * x, 0.25));
}
// Only approximately undoes parabolaIntegral, so callers must rescale what they get from it.
double inverseParabolaIntegral(double x) {
    constexpr double b = 0.39;
    return x * (1 - b + std::sqrt(b * b + 0.25 * x * x));
}

// Maps the curve onto a stretch of a parabola from x0 to x2 and cuts that into equal steps of the
// integral. For (0,0), (100,100), (200,0) x runs from 0.5 to -0.5 with scale 200, the integral
// spans about 0.955, and 0.5 * 0.955 * sqrt(200 / 2) is about 4.8, so five chords are drawn.
void appendCurve(QPainterPath& path, const QPointF& p0, const QPointF& p1, const QPointF& p2) {
    const double ddx = 2 * p1.x() - p0.x() - p2.x(), ddy = 2 * p1.y() - p0.y() - p2.y();
    const double cross = (p2.x() - p0.x()) * ddy - (p2.y() - p0.y()) * ddx;
    const double u0 = (p1.x() - p0.x()) * ddx + (p1.y() - p0.y()) * ddy;
    const double u2 = (p2.x() - p1.x()) * ddx + (p2.y() - p1.y()) * ddy;
    const double x0 = std::abs(cross) > 1e-9 ? u0 / cross : 0, x2 = std::abs(cross) > 1e-9 ? u2 / cross : 0;
    if (std::abs(cross) <= 1e-9 || x0 == x2 || !std::isfinite(x0) || !std::isfinite(x2)) {
        path.lineTo(p2);  // a straight "curve" (control point on the chord)
        return;
    }
    const double scale = std::abs(cross) / (std::hypot(ddx, ddy) * std::abs(x2 - x0));
    const double a0 = parabolaIntegral(x0), a2 = parabolaIntegral(x2);
    const double chords = 0.5 * std::abs(a2 - a0) * std::sqrt(scale / kCurveTolerance);
    // The finite check comes before the cast, since converting infinity or NaN to int is
    // undefined.
    const int n = std::isfinite(chords) ? std::clamp(int(std::ceil(chords)), 1, kMaxChords) : 1;
    // Taking both ends through the same approximate inverse makes t start at exactly 0 and reach 1
    // at the end.
    const double v0 = inverseParabolaIntegral(a0), v2 = inverseParabolaIntegral(a2);
    for (int i = 1; i < n; ++i) {
        const double t = (inverseParabolaIntegral(a0 + (a2 - a0) * i / n) - v0) / (v2 - v0);
        const double mt = 1 - t;
        path.lineTo(p0 * (mt * mt) + p1 * (2 * mt * t) + p2 * (t * t));
    }
    // The end point is added as given, not computed, so the next edge starts exactly where this
    // one stops.
    path.lineTo(p2);
}

void appendEdge(QPainterPath& path, const Edge& e) {
    if (e.curved)
        appendCurve(path, e.from, e.control, e.to);
    else
        path.lineTo(e.to);
}

// Joins directed edges end to start into closed contours. The decomposition
// into loops does not change a winding number, so any continuation will do.
QPainterPath joinContours(const std::vector<Edge>& edges, Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    // Several edges may leave one point, hence a multimap; the used flags keep each edge in one
    // contour only.
    std::multimap<PointKey, std::size_t> byStart;
    for (std::size_t i = 0; i < edges.size(); ++i) byStart.emplace(key(edges[i].from), i);
    std::vector<bool> used(edges.size(), false);
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        const QPointF start = edges[first].from;
        path.moveTo(start);
        std::size_t current = first;
        while (true) {
            used[current] = true;
            appendEdge(path, edges[current]);
            const QPointF end = edges[current].to;
            if (key(end) == key(start)) break;
            auto [lo, hi] = byStart.equal_range(key(end));
            std::size_t next = edges.size();
            for (auto it = lo; it != hi; ++it) {
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            }
            if (next == edges.size()) break;  // an open contour; filling closes it
            current = next;
        }
        path.closeSubpath();
    }
    return path;
}

// Good for one run: the result is built in a member and moved out at the end. The style lists are
// borrowed from the shape, which must stay alive and unchanged meanwhile.
class Compiler {
public:
    Compiler(bool glyph, Qt::FillRule rule) : glyph_(glyph), rule_(rule) {}

    CompiledShape run(const swf::Shape& shape) {
        startLayer(shape.fillStyles, shape.lineStyles);
        QPointF pos(0, 0);
        QRectF bounds;
        bool haveBounds = false;
        auto grow = [&](const QPointF& p) {
            if (!haveBounds) {
                bounds = QRectF(p, QSizeF(0, 0));
                haveBounds = true;
            } else {
                bounds = bounds.united(QRectF(p, QSizeF(0, 0)));
            }
        };
        for (const auto& record : shape.records) {
            if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
                if (change->hasNewStyles) {
                    // The old layer must be finished first, because startLayer clears the
                    // collected edges and switches the style lists.
                    finishLayer();
                    startLayer(change->newFillStyles, change->newLineStyles);
                    // Old numbers mean nothing in the new lists. The reset comes before the
                    // record's own choices are read, or it would wipe them.
                    fill0_ = fill1_ = line_ = 0;
                }
                if (change->fill0) fill0_ = *change->fill0;
                if (change->fill1) fill1_ = *change->fill1;
                if (change->line) line_ = *change->line;
                if (change->moveTo) pos = QPointF(change->moveTo->first, change->moveTo->second);
                lineBroken_ = true;
                grow(pos);
            } else if (const auto* straight = std::get_if<swf::StraightEdge>(&record)) {
                const QPointF to = pos + QPointF(straight->dx, straight->dy);
                addEdge(Edge{pos, pos, to, false});
                pos = to;
                grow(pos);
            } else if (const auto* curve = std::get_if<swf::CurvedEdge>(&record)) {
                const QPointF control = pos + QPointF(curve->controlDx, curve->controlDy);
                const QPointF to = control + QPointF(curve->anchorDx, curve->anchorDy);
                addEdge(Edge{pos, control, to, true});
                pos = to;
                grow(control);
                grow(pos);
            }
        }
        finishLayer();
        out_.bounds = bounds;
        return std::move(out_);
    }

private:
    struct LineBuild {
        QPainterPath path;
        QPointF subpathStart;
    };

    void startLayer(const std::vector<swf::FillStyle>& fills, const std::vector<swf::LineStyle>& lines) {
        fillStyles_ = &fills;
        lineStyles_ = &lines;
        // A glyph has a single fill list whatever its styles, since any nonzero fill number counts
        // as ink.
        fillEdges_.assign(glyph_ ? 1 : fills.size(), {});
        seams_.assign(fillEdges_.size(), {});
        lineBuilds_.assign(lines.size(), {});
    }

    void finishLayer() {
        CompiledLayer layer;
        for (std::size_t i = 0; i < fillEdges_.size(); ++i) {
            if (fillEdges_[i].empty()) continue;
            CompiledFill fill;
            if (glyph_) {
                fill.hasStyle = false;
            } else {
                fill.style = (*fillStyles_)[i];
            }
            fill.path = joinContours(fillEdges_[i], rule_);
            fill.seams = std::move(seams_[i]);
            layer.fills.push_back(std::move(fill));
        }
        for (std::size_t i = 0; i < lineBuilds_.size(); ++i) {
            if (lineBuilds_[i].path.isEmpty()) continue;
            // Handles the last subpath of each line; earlier ones were closed in addEdge when the
            // next began.
            closeIfRound(lineBuilds_[i], (*lineStyles_)[i]);
            layer.lines.push_back(CompiledLine{(*lineStyles_)[i], std::move(lineBuilds_[i].path)});
        }
        if (!layer.fills.empty() || !layer.lines.empty()) out_.layers.push_back(std::move(layer));
    }

    void closeIfRound(LineBuild& line, const swf::LineStyle& style) {
        // A stroke that ends where it started is joined there, not capped.
        if (!style.noClose && line.path.elementCount() > 1 && line.path.currentPosition() == line.subpathStart)
            line.path.closeSubpath();
    }

    void addEdge(const Edge& e) {
        const std::size_t fillCount = fillEdges_.size();
        // Style numbers start at 1 and 0 means none. fillCount stands for no fill, which also
        // covers numbers beyond the list.
        auto fillIndex = [&](std::uint32_t style) -> std::size_t {
            if (style == 0) return fillCount;
            if (glyph_) return 0;
            return style <= fillCount ? style - 1 : fillCount;
        };
        const std::size_t f0 = fillIndex(fill0_), f1 = fillIndex(fill1_);
        // fill0 lies left of the edge and fill1 right. Reversing the edge for fill0 puts every
        // fill on the right of its edges, so they chain end to start. With the same fill on both
        // sides the two copies cancel out.
        if (f0 < fillCount) fillEdges_[f0].push_back(e.reversed());
        if (f1 < fillCount) fillEdges_[f1].push_back(e);
        if (f0 < fillCount && f1 < fillCount && f0 != f1) {
            // The seam goes to the lower-numbered fill, which is painted first, so the later fill
            // covers the half of the seam stroke on its own side.
            QPainterPath& seam = seams_[std::min(f0, f1)];
            seam.moveTo(e.from);
            appendEdge(seam, e);
        }
        if (line_ != 0 && line_ <= lineBuilds_.size()) {
            LineBuild& line = lineBuilds_[line_ - 1];
            if (lineBroken_ || line.path.isEmpty() || line.path.currentPosition() != e.from) {
                // This must precede the moveTo, as closing acts on the path's current subpath.
                closeIfRound(line, (*lineStyles_)[line_ - 1]);
                line.path.moveTo(e.from);
                line.subpathStart = e.from;
            }
            appendEdge(line.path, e);
        }
        lineBroken_ = false;
    }

    bool glyph_;
    Qt::FillRule rule_;
    const std::vector<swf::FillStyle>* fillStyles_ = nullptr;
    const std::vector<swf::LineStyle>* lineStyles_ = nullptr;
    std::vector<std::vector<Edge>> fillEdges_;
    std::vector<QPainterPath> seams_;
    std::vector<LineBuild> lineBuilds_;
    std::uint32_t fill0_ = 0, fill1_ = 0, line_ = 0;
    bool lineBroken_ = true;
    CompiledShape out_;
};

}  // namespace

CompiledShape compileShape(const swf::Shape& shape) {
    return Compiler(false, shape.usesFillWindingRule ? Qt::WindingFill : Qt::OddEvenFill).run(shape);
}

// Glyph fills carry no style of their own; the painter colours them with the context's glyph
// colour.
CompiledShape compileGlyph(const swf::Shape& glyph) { return Compiler(true, Qt::OddEvenFill).run(glyph); }

}  // namespace tintara::movie::render
