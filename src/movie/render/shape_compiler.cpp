#include "movie/render/compiled_shape.h"

#include <map>
#include <utility>

namespace tintara::movie::render {

namespace {

struct Edge {
    QPointF from, control, to;
    bool curved = false;

    Edge reversed() const { return Edge{to, control, from, curved}; }
};

using PointKey = std::pair<double, double>;
PointKey key(const QPointF& p) { return {p.x(), p.y()}; }

void appendEdge(QPainterPath& path, const Edge& e) {
    if (e.curved)
        path.quadTo(e.control, e.to);
    else
        path.lineTo(e.to);
}

// Joins directed edges end to start into closed contours. The decomposition
// into loops does not change a winding number, so any continuation will do.
QPainterPath joinContours(const std::vector<Edge>& edges, Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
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
                    finishLayer();
                    startLayer(change->newFillStyles, change->newLineStyles);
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
        auto fillIndex = [&](std::uint32_t style) -> std::size_t {
            if (style == 0) return fillCount;
            if (glyph_) return 0;
            return style <= fillCount ? style - 1 : fillCount;
        };
        const std::size_t f0 = fillIndex(fill0_), f1 = fillIndex(fill1_);
        if (f0 < fillCount) fillEdges_[f0].push_back(e.reversed());
        if (f1 < fillCount) fillEdges_[f1].push_back(e);
        if (f0 < fillCount && f1 < fillCount && f0 != f1) {
            QPainterPath& seam = seams_[std::min(f0, f1)];
            seam.moveTo(e.from);
            appendEdge(seam, e);
        }
        if (line_ != 0 && line_ <= lineBuilds_.size()) {
            LineBuild& line = lineBuilds_[line_ - 1];
            if (lineBroken_ || line.path.isEmpty() || line.path.currentPosition() != e.from) {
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

CompiledShape compileGlyph(const swf::Shape& glyph) { return Compiler(true, Qt::OddEvenFill).run(glyph); }

}  // namespace tintara::movie::render
