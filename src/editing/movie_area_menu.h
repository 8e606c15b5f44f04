#pragma once

#include <QObject>

class QAction;
class QPoint;

namespace tintara::editing {

class MainWindow;
class PartHistory;

// The context menu over the movie area and the keyboard commands it offers:
// "Undo" (Ctrl+Z) and "Redo" (Ctrl+Shift+Z, Ctrl+Y). The movie area takes no
// input itself, so the main window hands its context menu requests here.
class MovieAreaMenu : public QObject {
    Q_OBJECT
public:
    MovieAreaMenu(MainWindow& window, PartHistory& history);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // Pops the menu up at a screen position; the chosen entry runs before this returns.
    void popup(const QPoint& globalPos);

private:
    void updateActions();

    MainWindow& window_;
    PartHistory& history_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace tintara::editing
