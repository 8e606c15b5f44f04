#pragma once

#include <cstdint>

#include "movie/swf/records.h"
#include "template_source.h"

namespace tintara::kovamake {

// A DefineShape3 of the region in stage twips, filled with fill (1-based style 1).
movie::swf::Shape regionShape(const Region& region, const movie::swf::FillStyle& fill);

// The region's bounding box in pixels: x, y, width, height.
Region boundingBox(const Region& region);

// The region moved so that its bounding box starts at the origin, and that offset.
Region regionAtOrigin(const Region& region, double& dx, double& dy);

}  // namespace tintara::kovamake
