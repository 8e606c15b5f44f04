/*
 * Connects the main player's commands and the window's change button to the part list, and shows
 * that list as a menu. Both ways into the menu share one function that returns the index of the
 * chosen line; one caller runs that line's action, the other only hands back its target. A menu
 * that cannot be built, or an exception on the way, gives the user one fixed message and counts as
 * no choice.
 */
#include "editing/part_editor.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include <exception>

#include "editing/item_line.h"
#include "editing/main_window.h"
#include "editing/part_menu.h"
#include "platform/failure_log.h"
#include "platform/platform.h"
#include "platform/player_widget.h"

namespace tintara::editing {

// The members are built in the order the header declares them, not in the order written here.
// actions_ and commands_ take references to the others, so they are declared last.
PartEditor::PartEditor(MainWindow& window)
    : QObject(&window), window_(window), chooser_(window.platform(), window.settings()),
      actions_(window, chooser_, parts_, modes_, images_), commands_(window, parts_, declared_, actions_) {
    // Only the main player's commands edit; the hidden player's are ignored.
    connect(&window.mainPlayer(), &platform::PlayerWidget::fsCommand, this,
            [this](const QString& command, const QString& argument) { commands_.receive(command, argument); });
    QPushButton* change = window.firstRowButton(0);
    connect(change, &QPushButton::clicked, this, &PartEditor::showPartMenu);
    change->setEnabled(true);
}

void PartEditor::showPartMenu() {
    if (std::optional<int> chosen = popUpPartMenu(false)) actions_.runItem(*chosen);
}

std::optional<QString> PartEditor::chooseImagePart() {
    const std::optional<int> chosen = popUpPartMenu(true);
    if (!chosen) return std::nullopt;
    return ItemLine(parts_.at(*chosen)).target();
}

std::optional<int> PartEditor::popUpPartMenu(bool imagesOnly) {
    try {
        QMenu menu(&window_);
        menu.setObjectName(QStringLiteral("mnuChange"));
        QString whyNot;
        if (!buildPartMenu(menu, parts_, modes_.restricted(), &whyNot)) {
            unableToWork(whyNot);
            return std::nullopt;
        }
        if (imagesOnly) {
            for (QAction* action : menu.actions()) {
                const int index = action->data().isValid() ? action->data().toInt() : -1;
                // Entries without a line index count as -1 and are disabled too. The range is
                // checked before the list is read.
                if (index < 0 || index >= parts_.size() || ItemLine(parts_.at(index)).kind() != QLatin1String("file"))
                    action->setEnabled(false);
            }
        }
        // Blocks until the menu closes and returns null when it was dismissed without a choice.
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen && chosen->data().isValid()) return chosen->data().toInt();
    } catch (const std::exception& e) {
        unableToWork(QString::fromLocal8Bit(e.what()));
    }
    return std::nullopt;
}

void PartEditor::unableToWork(const QString& reason) {
    // The actual reason goes to the log only.
    platform::LogFailure({QStringLiteral("showing the part menu"), {}, reason});
    window_.platform().message(&window_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                               QStringLiteral("Unable to work."));
}

}  // namespace tintara::editing
