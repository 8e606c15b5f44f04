/*
 * Carries out the image import's requests on the main window, recording each variable change in
 * the part history and converting between QColor and the chooser's int colours.
 */
#include "editing/window_import_host.h"

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/main_window.h"
#include "editing/part_history.h"
#include "platform/player_widget.h"

namespace tintara::editing {

void WindowImportHost::setMovieVariable(const QString& name, const QString& value) {
    // Only working pictures come here: one step each, the picture kept while the history refers to it.
    platform::PlayerWidget& player = window_.mainPlayer();
    // Must be read before the write, or the history would record the new value as the old one.
    const std::optional<QString> before = player.getVariable(name);
    player.setVariable(name, value);
    window_.history().recordVariable(name, before, value, true);
}

void WindowImportHost::setPictureChanged() { window_.setPictureChanged(true); }

std::optional<QColor> WindowImportHost::chooseColour(const QColor& initial) {
    // The chooser takes the colour by reference: it goes in as the starting colour and is read
    // back only when the call returns true.
    int colour = valueFromColour(initial);
    if (!chooser_.ShowColourDialog(colour, &window_)) return std::nullopt;
    return colourFromValue(colour);
}

QString WindowImportHost::newWorkingImagePath() { return nextPath_ ? nextPath_() : QString(); }

}  // namespace tintara::editing
