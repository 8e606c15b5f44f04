#pragma once

#include <functional>

#include "imaging/import_host.h"

namespace tintara::editing {

class ColourChooser;
class MainWindow;

// What the image import of an image item needs of the main window: the main
// player's variables, the changed-picture flag and the colour chooser. Fresh
// working image names come from the program's working files.
class PartImportHost : public imaging::ImportHost {
public:
    PartImportHost(MainWindow& window, ColourChooser& chooser) : window_(window), chooser_(chooser) {}

    void setWorkingImagePaths(std::function<QString()> newPath) { newPath_ = std::move(newPath); }

    void setMovieVariable(const QString& name, const QString& value) override;
    void setPictureChanged() override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    // Empty until the program gives its working image names: nothing can be written.
    QString newWorkingImagePath() override { return newPath_ ? newPath_() : QString(); }

private:
    MainWindow& window_;
    ColourChooser& chooser_;
    std::function<QString()> newPath_;
};

}  // namespace tintara::editing
