#pragma once

#include <QString>
#include <QStringList>

namespace tintara::platform {
class PlayerWidget;
}
namespace tintara::editing {
class MainWindow;
}

namespace tintara::app {

// The installed templates (the hidden list File1: the program folder's "*.kova"
// files, hidden ones included, in name order, with their full paths in List3)
// and the one of them that the main player shows.
class TemplateStore {
public:
    TemplateStore(editing::MainWindow& window, QString programFolder);

    // Reads the program folder's template files again; nothing is selected after it.
    void refresh();
    const QStringList& names() const { return names_; }  // File1
    const QStringList& paths() const { return paths_; }  // List3, filled by the start-up selection
    int selectedIndex() const { return selected_; }

    // Selects an entry; a change of the selection loads it (File1_Click).
    void select(int index);

    // Loads the selected template into the main player with the effects layer
    // over it, shows the current part, sets the caption and stores the choice.
    // Throws FileError when the template file cannot be read.
    void File1_Click();

    // Restores the template of the last run, or else searches the list from the
    // top for a compatible one. True when a compatible template is loaded.
    bool selectCompatibleAtStartup();
    // After an installation while the program runs: reads the folder again and
    // opens the named template from its first part; false when it is not there.
    bool openInstalled(const QString& fileName);

    // Whether the template in the main player declares a version this program takes.
    bool mainPlayerTemplateIsCompatible();

private:
    void LoadEffectsLayer();

    editing::MainWindow& window_;
    QString folder_;
    QStringList names_;
    QStringList paths_;
    int selected_ = -1;
};

// Whether the movie in the hidden player declares a version this program takes.
bool CheckHiddenTemplateVersion(platform::PlayerWidget& hiddenPlayer);

// The caption for a template file: its name up to the first "." and " - Tintara 3".
QString templateCaption(const QString& fileName);

}  // namespace tintara::app
