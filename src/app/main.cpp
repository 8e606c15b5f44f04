/*
 * Answers the two information switches, then builds the platform, the argument text and the
 * Application. Start-up runs before the window is shown and may end the program, in which case the
 * event loop is not entered. Otherwise the loop runs and its result, or the program's own exit
 * code, is returned.
 */
#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/application.h"
#include "app/command_line.h"
#include "app/desktop_arguments.h"
#include "app/program_location.h"
#include "app/test_hooks.h"
#include "app/usage.h"
#include "editing/main_window.h"
#include "platform/qt_platform.h"

int main(int argc, char** argv) {
    // Answered before Qt starts so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tintara 3 %s\n", TINTARA_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
            std::fputs(tintara::app::usageText(name).toLocal8Bit().constData(), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    // The program name is the executable's file name: a renamed copy keeps its own settings.
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName());
    QApplication::setApplicationVersion(TINTARA_VERSION);

    // Declared before program, which keeps a reference to the platform, so that it is destroyed
    // after it.
    std::unique_ptr<tintara::platform::QtPlatform> platform;
#ifdef TINTARA_TEST_HOOKS
    tintara::app::ScriptedPlatform* scripted = nullptr;
    if (tintara::app::ScriptedPlatform::requested()) {
        auto hooks = std::make_unique<tintara::app::ScriptedPlatform>();
        // The pointer is taken before the move empties hooks; attach needs it once program exists.
        scripted = hooks.get();
        platform = std::move(hooks);
    }
#endif
    if (!platform) platform = std::make_unique<tintara::platform::QtPlatform>();

    // mid(1) drops the program's own path. Addresses are converted before joining, because the
    // joined text no longer shows where an argument ends.
    QStringList arguments = tintara::app::desktopArguments(QApplication::arguments().mid(1));
    tintara::app::Application program(*platform, tintara::app::locateProgram(),
                                      tintara::app::joinArguments(arguments));
#ifdef TINTARA_TEST_HOOKS
    if (scripted) scripted->attach(&program);
#endif
    if (std::optional<int> ended = program.start()) return *ended;
    program.window().show();
#ifdef TINTARA_TEST_HOOKS
    if (scripted) tintara::app::ScriptedPlatform::announce(QStringLiteral("shown"));
#endif
    int code = app.exec();
    // The loop's own result counts only when it stopped without the program having ended itself.
    return program.ended() ? program.exitCode() : code;
}
