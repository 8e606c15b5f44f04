#pragma once

// Test builds only: lets an end-to-end test drive the real program. With
// TINTARA_TEST_HOOKS=1 in its environment the program answers message boxes
// from TINTARA_TEST_ANSWERS (comma-separated: yes, no, cancel, ok), reports
// every message box, dialog ("dialog open", "dialog save", "dialog colour")
// and opened address on standard output instead of showing or opening it, and
// reads commands from standard input:
//   screen <width> <height>   the primary screen takes this size (pixels)
//   state                     prints the main window's state
//   close                     closes the main window as its close box would
//   open <path>, save <path>  the next open or save dialog chooses the path
//                             (without one, or once used, a dialog is cancelled)
//   colour <RRGGBB>           the next colour dialog chooses the colour
//   colour wait               the next colour dialog stays open (in an event loop
//                             of its own, as a modal one) until "colour <RRGGBB>"
//   item <n>                  runs part list entry n as if chosen from the menu
//   saveas                    presses "Save As..."
// Once the main window is shown it says "shown".
#ifdef TINTARA_TEST_HOOKS

#include <QSocketNotifier>

class QEventLoop;
#include <QStringList>

#include <memory>

#include "platform/qt_platform.h"

namespace tintara::app {

class Application;

class ScriptedPlatform : public platform::QtPlatform {
    Q_OBJECT
public:
    ScriptedPlatform();

    // Whether the environment asks for the hooks.
    static bool requested();
    void attach(Application* application) { application_ = application; }
    // One line on standard output for the test to wait on.
    static void announce(const QString& line);

    platform::MessageAnswer message(QWidget* owner, platform::MessageIcon icon, platform::MessageButtons buttons,
                                    const QString& text, const QString& title = {}) override;
    std::optional<QColor> chooseColour(QWidget*, const QColor&, CustomColours&) override;
    std::optional<QString> openFileName(QWidget*, const platform::FileDialogRequest&) override;
    std::optional<QString> saveFileName(QWidget*, const platform::FileDialogRequest&) override;
    bool openUrl(const QUrl& url) override;
    QRect screenGeometry() const override;
    QRect availableScreenGeometry() const override;

private:
    void readCommands();
    void runCommand(const QString& line);
    void printState();

    QStringList answers_;
    std::optional<QRect> screen_;
    std::optional<QString> openAnswer_;
    std::optional<QString> saveAnswer_;
    std::optional<QColor> colourAnswer_;
    bool waitForColour_ = false;
    QEventLoop* colourLoop_ = nullptr;
    std::unique_ptr<QSocketNotifier> input_;
    QByteArray pending_;
    Application* application_ = nullptr;
};

}  // namespace tintara::app

#endif
