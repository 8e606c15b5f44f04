#pragma once

#include <QObject>
#include <QStringList>

#include "editing/colour_chooser.h"
#include "editing/image_item_actions.h"
#include "editing/movie_commands.h"
#include "editing/part_actions.h"
#include "editing/part_import_host.h"
#include "editing/part_modes.h"
#include "imaging/image_import.h"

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
    // A picked file and a plain colour go through the image import; the
    // gradient dialog gives SendGradientImage when it exists.
    ImageItemActions& imageActions() { return images_; }
    // Fresh working image paths for the image import, from the working files.
    void setWorkingImagePaths(std::function<QString()> newPath) { importHost_.setWorkingImagePaths(std::move(newPath)); }
    PartActions& actions() { return actions_; }
    MovieCommands& commands() { return commands_; }

    // "Change...": builds the part menu and pops it up at the mouse; the chosen
    // entry's action runs before this returns, under the caller's modes. Any
    // failure shows "Unable to work." and no menu.
    void showPartMenu();

private:
    void unableToWork();

    MainWindow& window_;
    ColourChooser chooser_;
    PartImportHost importHost_;
    imaging::ImageImport imageImport_;
    PartModes modes_;
    ImageItemActions images_;
    QStringList parts_;
    DeclaredSize declared_;
    PartActions actions_;
    MovieCommands commands_;
};

}  // namespace tintara::editing
