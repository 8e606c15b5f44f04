#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "gradient/gradient_renderer.h"

class QPushButton;
class QScrollBar;

namespace tintara::platform {
class Platform;
class SettingsStore;
}  // namespace tintara::platform

namespace tintara::gradient {

class PictureBox;
class RandomSource;

// Form3, "Gradient...": two colours and a direction for the gradient that
// image parts receive. Every change draws the gradient into the preview and
// into a hidden 256 x 256 picture, commits that picture (what a part gets) and
// stores the colours and the direction bar's position in "Gradient Settings".
// The settings are read once, when the dialog is made; OK, Esc and the close
// box only hide it, so its state lasts for the whole run.
class GradientDialog : public QDialog {
    Q_OBJECT
public:
    // The colour dialog: opens on colour, true with colour the chosen one.
    using ChooseColour = std::function<bool(int& colour, QWidget* owner)>;

    struct Services {
        platform::Platform& platform;
        platform::SettingsStore& settings;
        ChooseColour chooseColour;
        // "Apply To...": the part menu, run while this dialog is visible.
        std::function<void()> applyTo;
        std::unique_ptr<RandomSource> random;
    };

    GradientDialog(Services services, QWidget* owner);
    ~GradientDialog() override;

    const clsGradient& gradient() const { return mGradient_; }
    // Picture2's committed picture: what an image part receives.
    const QImage& committedPicture() const;

    PictureBox* preview() const { return picture1_; }           // Picture1
    PictureBox* hiddenPicture() const { return picture2_; }     // Picture2
    QScrollBar* directionBar() const { return hScroll1_; }      // HScroll1
    QPushButton* okButton() const { return command2_; }         // Command2
    QPushButton* applyToButton() const { return command3_; }    // Command3
    QPushButton* colourButton(int index) const { return index == 0 ? firstColour_ : secondColour_; }  // Command1
    QPushButton* snapToggle() const { return check1_; }         // Check1
    QPushButton* randomizeButton() const { return command4_; }  // Command4

    void LoadGradientSettings();
    void SaveGradientSettings();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void makeControls();
    QPushButton* makeButton(const QString& name, const QString& caption, int top);
    bool snapping() const;
    void positionChanged();
    void tracking(int position);
    void snapToggled();
    void chooseColour(int index);
    void randomize();

    Services services_;
    clsGradient mGradient_;
    PictureBox* picture1_ = nullptr;
    PictureBox* picture2_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* firstColour_ = nullptr;
    QPushButton* secondColour_ = nullptr;
    QPushButton* check1_ = nullptr;
    QPushButton* command4_ = nullptr;
};

}  // namespace tintara::gradient
