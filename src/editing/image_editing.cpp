/*
 * Connects the part editor's image actions, dropped files and the save button to the importer and
 * the texture saver. A chosen image part arrives as its movie variable, which the callbacks pass
 * on to the import. The button and outside callers share SaveTextureAs, but exceptions are caught
 * in the button's slot alone, so other callers receive them.
 */
#include "editing/image_editing.h"

#include <QPushButton>

#include <exception>

#include "editing/main_window.h"
#include "editing/part_editor.h"
#include "imaging/save_texture_as.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::editing {

namespace {

// Counted from 0 in the first row: 0 is "Change...", 1 is "Save As...".
constexpr int kSaveAsButton = 1;

}  // namespace

ImageEditing::ImageEditing(MainWindow& window)
    : QObject(&window), window_(window), host_(window, window.partEditor().colourChooser()), texture_(window),
      import_(window.platform(), &window, host_) {
    ImageItemActions& actions = window.partEditor().imageActions();
    actions.ChangeItemImage = [this](const QString& target) { import_.ChangeItemImage(target); };
    actions.SendGradientImage = [this](const QString& target) { sendGradientImage(target); };
    actions.SendPlainColour = [this](const QString& target) { import_.SendPlainColour(target); };

    QPushButton* saveAs = window.firstRowButton(kSaveAsButton);
    connect(saveAs, &QPushButton::clicked, this, &ImageEditing::onSaveAsClicked);
    // The window makes its buttons disabled; this one can be enabled now that its click is
    // connected.
    saveAs->setEnabled(true);
}

void ImageEditing::importDroppedFile(const QString& path) {
    if (!import_.CheckChosenFile(path)) return;
    // Without a chosen part the file is dropped and nothing is imported.
    if (std::optional<QString> target = window_.partEditor().chooseImagePart()) import_.ImportChosenFile(path, *target);
}

bool ImageEditing::SaveTextureAs() { return imaging::SaveTextureAs(window_.platform(), &window_, texture_); }

void ImageEditing::onSaveAsClicked() {
    // The picture is rendered from the movie, not read off the screen, so the
    // window need not be brought to the front for it; the result is not used here.
    try {
        window_.setFocus();
        SaveTextureAs();
    } catch (const std::exception& e) {
        // The failure ends here because Qt does not support exceptions leaving a slot.
        platform::LogFailure({QStringLiteral("saving the texture"), {}, QString::fromLocal8Bit(e.what())});
        window_.platform().message(&window_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                                   QStringLiteral("Unable to work."));
    }
}

void ImageEditing::sendGradientImage(const QString& target) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (gradientPicture_) import_.SendGradientImage(target, gradientPicture_());
}

}  // namespace tintara::editing
