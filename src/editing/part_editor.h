#pragma once

#include <QObject>
#include <QStringList>

#include "editing/colour_chooser.h"
#include "editing/image_item_actions.h"
#include "editing/movie_commands.h"
#include "editing/part_actions.h"
#include "editing/part_modes.h"

namespace tintara::editing {

class MainWindow;

// The main window's part editing: the template's commands from the main
// player, the part list they fill (List1) with the declared picture size, the
// part menu behind "Change..." and the actions of its entries, and the colour
// chooser every colour pick goes through.
class PartEditor : public QObject {
    Q_OBJECT
public:
    // Made by the window once its players and buttons exist.
    explicit PartEditor(MainWindow& window);

    const QStringList& parts() const { return parts_; }
    DeclaredSize declaredSize() const { return declared_; }
    PartModes& modes() { return modes_; }
    ColourChooser& colourChooser() { return chooser_; }
    // Filled in by the image import.
    ImageItemActions& imageActions() { return images_; }
    PartActions& actions() { return actions_; }
    MovieCommands& commands() { return commands_; }

    // "Change...": builds the part menu and pops it up at the mouse; the chosen
    // entry's action runs before this returns, under the caller's modes. Any
    // failure shows "Unable to work." and no menu.
    void showPartMenu();
    // The part menu with only image items enabled, for a picture dropped on the
    // movie area: the chosen item's movie variable, nothing when none was chosen.
    std::optional<QString> chooseImagePart();

private:
    std::optional<int> popUpPartMenu(bool imagesOnly);
    void unableToWork(const QString& reason);

    MainWindow& window_;
    ColourChooser chooser_;
    PartModes modes_;
    ImageItemActions images_;
    QStringList parts_;
    DeclaredSize declared_;
    PartActions actions_;
    MovieCommands commands_;
};

}  // namespace tintara::editing
