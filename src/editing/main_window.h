#pragma once

#include <QMainWindow>

namespace tintara::editing {

// The program's main window: the movie area, the two button rows and the
// eyedropper strip.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace tintara::editing
