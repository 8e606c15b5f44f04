#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tintara::platform {
class Platform;
class SettingsStore;
}  // namespace tintara::platform

namespace tintara::browser {

// What the template browser needs of the program around it: the main window
// with its template list, its changed-picture flag and its player, the dialog
// holding, and the unpacking of template files. The program gives its main
// window; a test gives a double.
class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    virtual QWidget& mainWindow() = 0;  // owns the browser
    virtual platform::Platform& platform() = 0;
    virtual platform::SettingsStore& settings() = 0;
    // The folder the browser's players read movies from (the working folder).
    virtual QString workingFolder() = 0;

    // The working movie file of the template file at containerPath; empty when
    // the file is no container. Throws std::exception when it cannot be read.
    // The caller deletes the file right after loading it.
    virtual QString unpackTemplate(const QString& containerPath) = 0;

    // The main window's template list: file names in list order, the full path
    // of one, and the index of the selected entry (-1: none).
    virtual QStringList templateFiles() = 0;
    virtual QString templatePath(const QString& fileName) = 0;
    virtual int currentTemplate() = 0;

    // The changed-picture flag, and Save As (true when a file was written).
    virtual bool pictureChanged() = 0;
    virtual void setPictureChanged(bool changed) = 0;
    virtual bool saveTexture() = 0;

    // Loads the template with this container path in the main window at the
    // part (a frame number as text), through its template list. Throws
    // std::exception when the file cannot be read.
    virtual void loadTemplate(const QString& containerPath, const QString& part) = 0;

    // True once the program has ended: nothing more is to be shown.
    virtual bool programEnded() = 0;

    // Shows the dialog owned by the main window, which takes no input until no
    // dialog of the holding list is visible.
    virtual void showHeldDialog(QWidget& dialog) = 0;
};

}  // namespace tintara::browser
