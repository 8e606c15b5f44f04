#pragma once

#include <QImage>
#include <QObject>

#include <functional>

#include "editing/window_import_host.h"
#include "editing/window_texture.h"
#include "imaging/image_import.h"

namespace tintara::editing {

class MainWindow;

// The main window's picture work: what choosing an image part does (a picked
// file, the gradient dialog's picture or a plain colour, each made into a
// working JPEG for the part), and Save As, behind "Save As..." and asked for
// by the close prompt and "Templates...".
class ImageEditing : public QObject {
    Q_OBJECT
public:
    using GradientSource = std::function<QImage()>;

    // Made by the window once its part editor exists; fills in the image part actions.
    explicit ImageEditing(MainWindow& window);

    // Fresh working image paths, from whoever owns the working folder.
    void setWorkingImagePaths(WindowImportHost::PathSource next) { host_.setWorkingImagePaths(std::move(next)); }
    // The gradient dialog's picture; until the dialog gives one, choosing an
    // image part in gradient mode does nothing.
    void setGradientPicture(GradientSource source) { gradientPicture_ = std::move(source); }

    // A file dropped on the movie area: a picture goes to the image item chosen
    // in the part menu (no menu for anything else: the import's message).
    void importDroppedFile(const QString& path);

    // True when a file was written; the dialogs and failures are its own.
    bool SaveTextureAs();

private:
    void onSaveAsClicked();
    void sendGradientImage(const QString& target);

    MainWindow& window_;
    WindowImportHost host_;
    WindowTexture texture_;
    imaging::ImageImport import_;
    GradientSource gradientPicture_;
};

}  // namespace tintara::editing
