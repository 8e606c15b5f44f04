#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace tintara::imaging {

// Loads a JPEG, bitmap or GIF file (told apart by content) as a picture. The
// size in the header is checked against the bitmap limits and the file's
// structure against the header before anything is decoded, so a huge, lying or
// cut-off file is refused without taking memory. Nothing for any failure, and
// then whyNot (when given) says why.
std::optional<QImage> LoadPicture(const QString& path, QString* whyNot = nullptr);

}  // namespace tintara::imaging
