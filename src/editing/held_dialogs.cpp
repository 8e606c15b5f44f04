#include "editing/held_dialogs.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tintara::editing {

HeldDialogs::HeldDialogs(QWidget& mainWindow) : QObject(&mainWindow), window_(mainWindow) {}

void HeldDialogs::join(QWidget& dialog) {
    std::erase_if(dialogs_, [](const QPointer<QWidget>& d) { return d.isNull(); });
    if (std::any_of(dialogs_.begin(), dialogs_.end(), [&](const QPointer<QWidget>& d) { return d == &dialog; }))
        return;
    dialogs_.emplace_back(&dialog);
    // Hiding and deleting are the two ways a member stops being visible.
    dialog.installEventFilter(this);
    connect(&dialog, &QObject::destroyed, this, &HeldDialogs::releaseWhenNoneVisible, Qt::QueuedConnection);
}

void HeldDialogs::ShowHeldDialog(QWidget& dialog) {
    join(dialog);
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    HoldMainWindow();
}

void HeldDialogs::HoldMainWindow() {
    holding_ = true;
    window_.setEnabled(false);
    // Disabling a window disables the windows it owns too; the members must
    // keep their input, and a window may be enabled under a disabled owner.
    for (const QPointer<QWidget>& d : dialogs_)
        if (d) d->setEnabled(true);
    releaseWhenNoneVisible();  // held by a dialog that is not (or no longer) visible: free at once
}

bool HeldDialogs::anyVisible() const {
    return std::any_of(dialogs_.begin(), dialogs_.end(), [](const QPointer<QWidget>& d) { return d && d->isVisible(); });
}

bool HeldDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isWindow()) releaseWhenNoneVisible();
    return QObject::eventFilter(watched, event);
}

void HeldDialogs::releaseWhenNoneVisible() {
    if (!holding_ || anyVisible()) return;
    holding_ = false;
    window_.setEnabled(true);
}

}  // namespace tintara::editing
