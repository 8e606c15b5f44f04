#pragma once

#include <functional>

#include "imaging/import_host.h"

namespace tintara::editing {

class ColourChooser;
class MainWindow;

// The image import's view of the main window: the main player's variables,
// the changed-picture flag and the colour chooser with its custom colours.
// Working image names come from whoever owns the working folder; until one
// is given there is no name, and a write to it fails.
class WindowImportHost : public imaging::ImportHost {
public:
    using PathSource = std::function<QString()>;

    WindowImportHost(MainWindow& window, ColourChooser& chooser) : window_(window), chooser_(chooser) {}

    void setWorkingImagePaths(PathSource next) { nextPath_ = std::move(next); }

    void setMovieVariable(const QString& name, const QString& value) override;
    void setPictureChanged() override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    QString newWorkingImagePath() override;

private:
    MainWindow& window_;
    ColourChooser& chooser_;
    PathSource nextPath_;
};

}  // namespace tintara::editing
