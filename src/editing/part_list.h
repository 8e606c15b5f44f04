#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tintara::editing {

// The part list's own commands ("clearitems", "additem", "addseperator", any
// letter case) applied to the list; false, changing nothing, for any other command.
bool applyPartListCommand(QStringList& parts, const QString& command, const QString& argument);

// The picture size of a "setsize" argument ("512x384") in pixels: blanks
// anywhere are dropped and each side must be a number of at least 0. Nothing
// otherwise. Further "x" pieces are ignored.
std::optional<QSizeF> setSizePixels(const QString& argument);

// The player frame (from 0) of a frame jump's target, which counts from 1.
std::optional<int> itemFrame(const QString& target);

}  // namespace tintara::editing
