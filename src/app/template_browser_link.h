/*
 * Declares the adapter between the template browser and the program: the browser knows only the
 * BrowserHost interface, and the link answers it from the window, the template store and the
 * program folder it was built with.
 */
#pragma once

#include <functional>

#include "browser/browser_host.h"

namespace tintara::editing {
class MainWindow;
}

namespace tintara::app {

class TemplateStore;

// The template browser's view of the program: the main window, its template
// list and the working folder.
class TemplateBrowserLink : public browser::BrowserHost {
public:
    // ended is called without a test for an empty function, so it must hold a callable.
    TemplateBrowserLink(editing::MainWindow& window, TemplateStore& templates, QString programFolder,
                        std::function<bool()> ended);

    QWidget& mainWindow() override;
    platform::Platform& platform() override;
    platform::SettingsStore& settings() override;
    QString workingFolder() override;
    QString unpackTemplate(const QString& containerPath) override;
    QStringList templateFiles() override;
    QString templatePath(const QString& fileName) override;
    int currentTemplate() override;
    bool pictureChanged() override;
    void setPictureChanged(bool changed) override;
    bool saveTexture() override;
    // containerPath should be spelt as the store's paths() gives it, because it is looked up there
    // as text.
    void loadTemplate(const QString& containerPath, const QString& part) override;
    bool programEnded() override;
    void showHeldDialog(QWidget& dialog) override;

private:
    // Neither the window nor the store is owned here.
    editing::MainWindow& window_;
    TemplateStore& templates_;
    QString folder_;
    std::function<bool()> ended_;
};

}  // namespace tintara::app
