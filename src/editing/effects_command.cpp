/*
 * Opens the effects dialog from a main window button and turns mouse drags on its bars into
 * history steps. The first run creates the dialog and installs this object as event filter on the
 * bars; later runs reuse it after rereading the values. In the filter, a press stores the effect
 * values in atPress_, and the release compares them with the current ones and passes the
 * differences to the window's history.
 */
#include "editing/effects_command.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>

#include "editing/held_dialogs.h"
#include "editing/main_window.h"
#include "editing/part_history.h"
#include "effects/effect_values.h"
#include "effects/effects_dialog.h"
#include "platform/failure_log.h"
#include "platform/platform.h"

namespace tintara::editing {

EffectsCommand::EffectsCommand(MainWindow& window) : QObject(&window), window_(window) {
    QPushButton* button = window.secondRowButton(1);
    connect(button, &QPushButton::clicked, this, &EffectsCommand::run);
    button->setEnabled(true);
}

// Values stand in the order of kEffects, because a recorded step names an effect by its index; an
// unreadable one stays as an empty entry to keep the positions.
std::vector<std::optional<int>> EffectsCommand::effectValues() {
    std::vector<std::optional<int>> values;
    for (effects::Effect effect : effects::kEffects) values.push_back(effects::readEffect(window_.mainPlayer(), effect));
    return values;
}

bool EffectsCommand::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The filter runs before the bar handles the press, so these values precede any move it
        // causes.
        atPress_ = effectValues();
    } else if (event->type() == QEvent::MouseButtonRelease && !atPress_.empty()) {
        // One bar may move another (the blur limits the darkness): all that changed is one step.
        const std::vector<std::optional<int>> now = effectValues();
        PartStep step;
        for (std::size_t i = 0; i < now.size() && i < atPress_.size(); ++i) {
            // Index 2 going from 10 to 40 is recorded as target "2", before "10", after "40"; an
            // effect unreadable now is skipped.
            if (now[i] == atPress_[i] || !now[i]) continue;
            step.push_back({.kind = PartChange::Kind::Effect,
                            .target = QString::number(i),
                            .before = atPress_[i] ? std::optional(QString::number(*atPress_[i])) : std::nullopt,
                            .after = QString::number(*now[i]),
                            .afterIsWorkingPicture = false});
        }
        // Emptied so that a release without a new press records nothing.
        atPress_.clear();
        window_.history().record(std::move(step));
    }
    return QObject::eventFilter(watched, event);
}

void EffectsCommand::run() {
    platform::Platform& platform = window_.platform();
    if (!dialog_) {
        dialog_ = new effects::EffectsDialog(window_.mainPlayer(), platform.twipsPerPixelX(),
                                             platform.twipsPerPixelY(), &window_);
        for (effects::Effect effect : effects::kEffects) dialog_->bar(effect)->installEventFilter(this);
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
