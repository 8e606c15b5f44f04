#include "editing/part_editor.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

#include <exception>

#include "editing/main_window.h"
#include "editing/part_menu.h"
#include "platform/failure_log.h"
#include "platform/platform.h"
#include "platform/player_widget.h"

namespace tintara::editing {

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
    try {
        QMenu menu(&window_);
        menu.setObjectName(QStringLiteral("mnuChange"));
        QString whyNot;
        if (!buildPartMenu(menu, parts_, modes_.restricted(), &whyNot)) {
            unableToWork(whyNot);
            return;
        }
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen && chosen->data().isValid()) actions_.runItem(chosen->data().toInt());
    } catch (const std::exception& e) {
        unableToWork(QString::fromLocal8Bit(e.what()));
    }
}

void PartEditor::unableToWork(const QString& reason) {
    platform::LogFailure({QStringLiteral("showing the part menu"), {}, reason});
    window_.platform().message(&window_, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                               QStringLiteral("Unable to work."));
}

}  // namespace tintara::editing
