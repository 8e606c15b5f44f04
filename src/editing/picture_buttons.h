#pragma once

#include <QObject>

namespace tintara::gradient {
class GradientDialog;
}

namespace tintara::editing {

class MainWindow;

// "Gradient..." shows the gradient dialog (made at its first use, then kept
// for the run) as a dialog that holds the main window; while it is visible the
// part menu is in gradient mode and an image part gets its picture.
// "Plain Colour..." pops up the part menu in plain-colour mode, in which an
// image part gets a picture of one chosen colour.
class PictureButtons : public QObject {
    Q_OBJECT
public:
    // Made by the window once its part editor and image editing exist.
    explicit PictureButtons(MainWindow& window);

    // Form3; made (and its settings read) at the first call.
    gradient::GradientDialog& gradientDialog();
    bool gradientDialogMade() const { return form3_ != nullptr; }

private:
    void onGradientClicked();
    void onPlainColourClicked();

    MainWindow& window_;
    gradient::GradientDialog* form3_ = nullptr;
};

}  // namespace tintara::editing
