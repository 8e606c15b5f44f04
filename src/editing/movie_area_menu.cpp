/*
 * Creates the undo and redo actions once, adds them to the main window so their shortcuts work
 * without the menu being open, and shows the same two actions in a context menu on request.
 * Triggering either goes straight to the history, whose changed signal comes back here to refresh
 * which of the two is enabled.
 */
#include "editing/movie_area_menu.h"

#include <QAction>
#include <QMenu>

#include "editing/main_window.h"
#include "editing/part_history.h"

namespace tintara::editing {

MovieAreaMenu::MovieAreaMenu(MainWindow& window, PartHistory& history)
    : QObject(&window), window_(window), history_(history) {
    undo_ = new QAction(QStringLiteral("Undo"), &window);
    undo_->setObjectName(QStringLiteral("mnuUndo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(QStringLiteral("Redo"), &window);
    redo_->setObjectName(QStringLiteral("mnuRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo_, redo_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    connect(undo_, &QAction::triggered, &history, &PartHistory::undo);
    connect(redo_, &QAction::triggered, &history, &PartHistory::redo);
    connect(&history, &PartHistory::changed, this, &MovieAreaMenu::updateActions);
    // No changed signal has arrived yet, so the first enabled state is read directly.
    updateActions();
}

void MovieAreaMenu::updateActions() {
    undo_->setEnabled(history_.canUndo());
    redo_->setEnabled(history_.canRedo());
}

void MovieAreaMenu::popup(const QPoint& globalPos) {
    QMenu menu(&window_);
    menu.setObjectName(QStringLiteral("mnuMovieArea"));
    menu.addAction(undo_);
    menu.addAction(redo_);
    menu.exec(globalPos);
}

}  // namespace tintara::editing
