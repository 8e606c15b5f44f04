#include "editing/main_window.h"

#include "platform/title.h"

namespace tintara::editing {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle(QString::fromLatin1(platform::kAppTitle));
}

}  // namespace tintara::editing
