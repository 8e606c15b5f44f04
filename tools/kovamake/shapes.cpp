#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "movie/swf/writer.h"

namespace tintara::kovamake {

namespace swf = movie::swf;

namespace {

std::int32_t twips(double pixels) { return std::int32_t(std::lround(pixels * 20)); }

struct Builder {
    std::vector<swf::ShapeRecord> records;
    std::int32_t x = 0, y = 0;

    void start(std::int32_t px, std::int32_t py) {
        swf::StyleChange sc;
        sc.moveTo = {px, py};
        sc.fill1 = 1;
        records.push_back(sc);
        x = px, y = py;
    }
    void line(std::int32_t px, std::int32_t py) {
        if (px == x && py == y) return;
        swf::appendStraightEdge(records, px - x, py - y);
        x = px, y = py;
    }
    void curve(std::int32_t cx, std::int32_t cy, std::int32_t px, std::int32_t py) {
        records.push_back(swf::CurvedEdge{cx - x, cy - y, px - cx, py - cy});
        x = px, y = py;
    }
};

// A closed outline with its anchors rounded to twips: the shape ends where it began.
void ellipse(Builder& b, const Region& r) {
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2, rx = r.width / 2, ry = r.height / 2;
    constexpr int kSegments = 8;
    const double step = 2 * std::numbers::pi / kSegments, k = 1 / std::cos(step / 2);
    b.start(twips(cx + rx), twips(cy));
    for (int i = 1; i <= kSegments; ++i) {
        const double mid = (i - 0.5) * step, end = i * step;
        const bool last = i == kSegments;
        b.curve(twips(cx + rx * k * std::cos(mid)), twips(cy + ry * k * std::sin(mid)),
                last ? twips(cx + rx) : twips(cx + rx * std::cos(end)), last ? twips(cy) : twips(cy + ry * std::sin(end)));
    }
}

swf::Rect bounds(const Region& r) {
    if (r.form != Region::Form::Polygon)
        return {twips(r.x), twips(r.x + r.width), twips(r.y), twips(r.y + r.height)};
    swf::Rect b{twips(r.points[0].first), twips(r.points[0].first), twips(r.points[0].second),
                twips(r.points[0].second)};
    for (auto [px, py] : r.points) {
        b.xMin = std::min(b.xMin, twips(px)), b.xMax = std::max(b.xMax, twips(px));
        b.yMin = std::min(b.yMin, twips(py)), b.yMax = std::max(b.yMax, twips(py));
    }
    return b;
}

}  // namespace

swf::Shape regionShape(const Region& region, const swf::FillStyle& fill) {
    Builder b;
    switch (region.form) {
        case Region::Form::Rect: {
            const auto x0 = twips(region.x), y0 = twips(region.y);
            const auto x1 = twips(region.x + region.width), y1 = twips(region.y + region.height);
            b.start(x0, y0);
            b.line(x1, y0), b.line(x1, y1), b.line(x0, y1), b.line(x0, y0);
            break;
        }
        case Region::Form::Ellipse:
            ellipse(b, region);
            break;
        case Region::Form::Polygon: {
            b.start(twips(region.points[0].first), twips(region.points[0].second));
            for (std::size_t i = 1; i < region.points.size(); ++i)
                b.line(twips(region.points[i].first), twips(region.points[i].second));
            b.line(twips(region.points[0].first), twips(region.points[0].second));
            break;
        }
    }
    swf::Shape s;
    s.version = 3;
    s.bounds = s.edgeBounds = bounds(region);
    s.fillStyles = {fill};
    s.records = std::move(b.records);
    return s;
}

Region boundingBox(const Region& region) {
    if (region.form != Region::Form::Polygon) return {Region::Form::Rect, region.x, region.y, region.width, region.height, {}};
    double x0 = region.points[0].first, x1 = x0, y0 = region.points[0].second, y1 = y0;
    for (auto [px, py] : region.points) {
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    return {Region::Form::Rect, x0, y0, x1 - x0, y1 - y0, {}};
}

Region regionAtOrigin(const Region& region, double& dx, double& dy) {
    Region r = region;
    if (r.form == Region::Form::Polygon) {
        dx = r.points[0].first, dy = r.points[0].second;
        for (auto [px, py] : r.points) dx = std::min(dx, px), dy = std::min(dy, py);
        for (auto& p : r.points) p.first -= dx, p.second -= dy;
    } else {
        dx = r.x, dy = r.y;
        r.x = r.y = 0;
    }
    return r;
}

}  // namespace tintara::kovamake
