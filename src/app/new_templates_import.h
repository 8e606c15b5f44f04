#pragma once

#include <QString>

#include <functional>

namespace tintara::app {

inline constexpr char kNewTemplatesFolder[] = "NewTemplates";

// Moves every regular, non-hidden file of NewTemplates under programFolder into
// programFolder (replacing a file of the same name), in name order, then packs
// the moved compressed version-6 movies into containers in place. Stops silently
// at the first failure; what was done stays done. Special files (FIFOs, devices,
// links to them) are left where they are.
// removeFile deletes a delivered file after its copy; a test may make it fail.
void ImportNewTemplates(const QString& programFolder,
                        const std::function<bool(const QString&)>& removeFile = {});

}  // namespace tintara::app
