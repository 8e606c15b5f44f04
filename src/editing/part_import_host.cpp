/*
 * Passes the image import's requests on to the main window's player, changed flag and colour
 * dialog, converting between QColor and the dialog's integer colour.
 */
#include "editing/part_import_host.h"

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/main_window.h"
#include "platform/player_widget.h"

namespace tintara::editing {

void PartImportHost::setMovieVariable(const QString& name, const QString& value) {
    // Writes straight to the player; no history step is recorded here.
    window_.mainPlayer().setVariable(name, value);
}

void PartImportHost::setPictureChanged() { window_.setPictureChanged(true); }

std::optional<QColor> PartImportHost::chooseColour(const QColor& initial) {
    int colour = valueFromColour(initial);
    if (!chooser_.ShowColourDialog(colour, &window_)) return std::nullopt;
    return colourFromValue(colour);
}

}  // namespace tintara::editing
