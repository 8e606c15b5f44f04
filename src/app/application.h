#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

#include "app/program_location.h"
#include "app/template_install.h"

namespace tintara::platform {
class Platform;
class SettingsStore;
}  // namespace tintara::platform
namespace tintara::editing {
class MainWindow;
}
namespace tintara::browser {
class TemplatesCommand;
}

namespace tintara::app {

class TemplateBrowserLink;
class TemplateStore;

// One run of the program: the main window and the start-up that fills it, the
// closing and the screen-size watch.
class Application : public QObject {
    Q_OBJECT
public:
    static constexpr int kExitNormal = 0;
    static constexpr int kExitStartFailure = 1;

    Application(platform::Platform& platform, ProgramLocation location, QString commandLine);
    ~Application() override;

    // The main window's load handler. Returns the exit code when the program
    // ended during start-up; nothing when the main window is to be shown.
    std::optional<int> start();

    // Set once the program has ended: the event loop is told to stop and no
    // handler does anything more.
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    editing::MainWindow& window() const { return *window_; }
    TemplateStore& templates() const { return *templates_; }
    // "Templates...": the template browser it opens.
    browser::TemplatesCommand& templatesCommand() const { return *templatesCommand_; }
    platform::SettingsStore& settings() const { return *settings_; }
    const ProgramLocation& location() const { return location_; }
    QString workingImageBase() const { return workingImageBase_; }
    // The installation's download bounds and progress window delay, set before start().
    InstallOptions& installOptions() { return installOptions_; }

    static QString startFailureMessage();
    static QString screenChangeMessage();
    static QString noTemplateMessage();

private:
    void connectTemplatesButton();
    void runLoadHandler();
    void refreshRegistration(bool remove);
    void normalStart();
    void noTemplatePrompt();
    bool queryClose();
    // "Do you want to save?" when the picture changed; false to go no further.
    bool offerToSave();
    // A template file dropped on the window: installed as at start-up, then opened.
    void installDroppedTemplate(const QString& path);
    bool saveTexture();
    void onScreenGeometryChanged(const QRect& geometry);
    void endForScreenChange();
    void watchScreen();
    void end(int code);

    platform::Platform& platform_;
    ProgramLocation location_;
    QString commandLine_;
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<editing::MainWindow> window_;
    std::unique_ptr<TemplateStore> templates_;
    std::unique_ptr<TemplateBrowserLink> browserLink_;
    browser::TemplatesCommand* templatesCommand_ = nullptr;  // owned by the window
    QString workingImageBase_;
    InstallOptions installOptions_;
    int rememberedScreenWidth_ = 0;   // twips
    int rememberedScreenHeight_ = 0;  // twips
    bool endingForScreenChange_ = false;
    bool ended_ = false;
    int exitCode_ = kExitNormal;
};

}  // namespace tintara::app
