#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

#include "editing/main_window.h"

int main(int argc, char** argv) {
    // Answered before Qt starts so that it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tintara 3 %s\n", TINTARA_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    // The program name is the executable's file name: a renamed copy keeps its own settings.
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName());
    QApplication::setApplicationVersion(TINTARA_VERSION);

    tintara::editing::MainWindow window;
    window.show();
    return app.exec();
}
