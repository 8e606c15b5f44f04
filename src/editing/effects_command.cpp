#include "editing/effects_command.h"

#include <QPushButton>

#include "editing/held_dialogs.h"
#include "editing/main_window.h"
#include "effects/effects_dialog.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::editing {

EffectsCommand::EffectsCommand(MainWindow& window) : QObject(&window), window_(window) {
    QPushButton* button = window.secondRowButton(1);
    connect(button, &QPushButton::clicked, this, &EffectsCommand::run);
    button->setEnabled(true);
}

void EffectsCommand::run() {
    platform::Platform& platform = window_.platform();
    if (!dialog_) {
        dialog_ = new effects::EffectsDialog(window_.mainPlayer(), platform.twipsPerPixelX(),
                                             platform.twipsPerPixelY(), &window_);
    }
    if (dialog_->ReadEffectValues()) {
        window_.heldDialogs().ShowHeldDialog(*dialog_);
        return;
    }
    platform::LogFailure({QStringLiteral("opening the effects"), {},
                          QStringLiteral("no effect value could be read from the effects movie")});
    platform.message(&window_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                     QStringLiteral("Failed to work."));
}

}  // namespace tintara::editing
