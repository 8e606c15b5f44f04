/*
 * Wires the gradient and plain-colour buttons of the main window to the part editor and the image
 * editing. The constructor installs two callbacks and connects the buttons, which it also enables.
 * Both routes end in the editor's part menu: the plain-colour click opens it directly, the
 * gradient dialog through its applyTo callback. The editor's shared PartModes tells that menu
 * which mode is in force.
 */
#include "editing/picture_buttons.h"

#include <QPushButton>

#include <exception>
#include <memory>

#include "editing/held_dialogs.h"
#include "editing/image_editing.h"
#include "editing/main_window.h"
#include "editing/part_editor.h"
#include "gradient/gradient_dialog.h"
#include "gradient/random_source.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::editing {

namespace {

constexpr int kGradientButton = 2;     // first row
constexpr int kPlainColourButton = 2;  // second row

}  // namespace

PictureButtons::PictureButtons(MainWindow& window) : QObject(&window), window_(window) {
    PartEditor& editor = window.partEditor();
    // A dialog not made yet is not visible: asking does not make it.
    editor.modes().gradientVisible = [this] { return form3_ && form3_->isVisible(); };
    // Unlike the visibility query above, this goes through gradientDialog(), so asking for the
    // picture makes the dialog if there is none yet.
    window.imageEditing().setGradientPicture([this] { return gradientDialog().committedPicture(); });

    QPushButton* gradientButton = window.firstRowButton(kGradientButton);
    connect(gradientButton, &QPushButton::clicked, this, &PictureButtons::onGradientClicked);
    gradientButton->setEnabled(true);
    QPushButton* plainColour = window.secondRowButton(kPlainColourButton);
    connect(plainColour, &QPushButton::clicked, this, &PictureButtons::onPlainColourClicked);
    plainColour->setEnabled(true);
}

gradient::GradientDialog& PictureButtons::gradientDialog() {
    if (!form3_) {
        PartEditor& editor = window_.partEditor();
        // The callbacks hold the editor by reference, so it must live as long as the dialog does.
        form3_ = new gradient::GradientDialog(
            {.platform = window_.platform(),
             .settings = window_.settings(),
             .chooseColour = [&editor](int& colour, QWidget* owner) {
                 return editor.colourChooser().ShowColourDialog(colour, owner);
             },
             .applyTo = [&editor] { editor.showPartMenu(); },
             .random = std::make_unique<gradient::ClockRandomSource>()},
            &window_);
    }
    return *form3_;
}

void PictureButtons::onGradientClicked() {
    try {
        // The dialog is made inside the try, so a failure in its constructor is reported too;
        // form3_ then stays null and the next click tries again.
        window_.heldDialogs().ShowHeldDialog(gradientDialog());
    } catch (const std::exception& e) {
        platform::LogFailure({QStringLiteral("opening the gradient dialog"), {}, QString::fromLocal8Bit(e.what())});
        window_.platform().message(&window_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                                   QStringLiteral("Unable to work."));
    }
}

void PictureButtons::onPlainColourClicked() {
    // Check2 is checked only while this menu is up.
    PartModes& modes = window_.partEditor().modes();
    modes.plainColour = true;
    // The destructor clears the flag on an exception as well as on a normal return, so
    // plain-colour mode cannot outlast the menu.
    struct Uncheck {
        PartModes& modes;
        ~Uncheck() { modes.plainColour = false; }
    } uncheck{modes};
    window_.partEditor().showPartMenu();
}

}  // namespace tintara::editing
