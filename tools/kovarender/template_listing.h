#pragma once

#include <QByteArray>
#include <QString>

namespace tintara::kovarender {

// The template's details, and per part its name, declared size and items
// (caption, kind, target), as indented JSON. Throws BadInput.
QByteArray templateListing(const QString& templatePath, const QString& workFolder);

}  // namespace tintara::kovarender
