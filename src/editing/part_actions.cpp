#include "editing/part_actions.h"

#include <cmath>

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/image_item_actions.h"
#include "editing/item_line.h"
#include "editing/main_window.h"
#include "editing/part_list.h"
#include "editing/part_modes.h"
#include "movie/player.h"
#include "platform/player_widget.h"

namespace tintara::editing {

namespace {

void call(const std::function<void(const QString&)>& action, const QString& target) {
    if (action) action(target);
}

}  // namespace

void PartActions::runItem(int index) {
    if (index < 0 || index >= parts_.size()) return;
    const ItemLine line(parts_.at(index));
    const std::optional<QString> kind = line.kind();
    if (!kind) return;
    const QString target = *line.target();
    if (*kind == QLatin1String("colour")) {
        ChangeItemColour(target);
    } else if (*kind == QLatin1String("file")) {
        runImageItem(target);
    } else if (*kind == QLatin1String("goto")) {
        gotoFrame(target);
    } else if (kind->startsWith(QLatin1String("goto|"))) {
        gotoClipFrame(kind->section(QLatin1Char('|'), 1, 1), target);
    }
}

void PartActions::runImageItem(const QString& target) {
    // Plain-colour mode wins over an open gradient dialog.
    if (modes_.plainColour)
        call(images_.SendPlainColour, target);
    else if (modes_.gradient())
        call(images_.SendGradientImage, target);
    else
        call(images_.ChangeItemImage, target);
}

void PartActions::ChangeItemColour(const QString& target) {
    platform::PlayerWidget& player = window_.mainPlayer();
    // The variable holds "0x" and RRGGBB; anything unreadable starts the dialog at black.
    const QString digits = player.getVariable(target).value_or(QString()).mid(2);
    int colour = readColourHex(MovieTextToColour(digits)).value_or(0);
    if (!chooser_.ShowColourDialog(colour, &window_)) return;
    player.setVariable(target, QStringLiteral("0x") + ColourToMovieText(colour));
    window_.setPictureChanged(true);  // also when the movie did not take the value
}

void PartActions::gotoFrame(const QString& target) {
    if (std::optional<int> frame = itemFrame(target)) window_.mainPlayer().gotoFrame(*frame);
}

void PartActions::gotoClipFrame(const QString& path, const QString& target) {
    platform::PlayerWidget& player = window_.mainPlayer();
    const std::optional<int> frame = itemFrame(target);
    if (!frame || !player.hasPlayer()) return;
    player.player().tGotoFrame(path.toStdString(), *frame);
    player.update();
}

}  // namespace tintara::editing
