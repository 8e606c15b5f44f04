#pragma once

// Turns a template description into its movie: a compressed version-6 SWF whose
// frame k shows part k (and one closing frame the last part again) and whose
// scripts speak the template command protocol.

#include <cstdint>
#include <vector>

#include "template_source.h"

namespace tintara::kovamake {

std::vector<std::uint8_t> buildTemplateMovie(const TemplateSource& source);

}  // namespace tintara::kovamake
