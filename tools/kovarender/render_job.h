#pragma once

#include <QSize>
#include <QString>

#include "render_options.h"

namespace tintara::kovarender {

// Renders one picture as the options say, in a player of its own whose
// working pictures go to workFolder, and writes it in place (a failure leaves
// no half-written file). Returns the size written; throws BadInput.
QSize renderJob(const RenderOptions& options, const QString& workFolder);

// The picture size the options ask for, from the template's declared size.
QSize renderSize(const RenderOptions& options, QSize declared);

}  // namespace tintara::kovarender
