#pragma once

// Flash 8 filters on a rendered layer. Each returns a new layer, grown by as
// much as the filter reaches beyond the drawn pixels.

#include <vector>

#include <QMargins>

#include "movie/render/layer.h"
#include "movie/swf/records.h"

namespace tintara::movie::render {

// How far a filter reaches outside its input on each side. `scale` turns the
// filter's pixel amounts into target pixels (1 at the stage's own size).
QMargins filterMargins(const swf::Filter& filter, double scale = 1);

Layer applyFilter(const Layer& input, const swf::Filter& filter, double scale = 1);
Layer applyFilters(Layer input, const std::vector<swf::Filter>& filters, double scale = 1);

}  // namespace tintara::movie::render
