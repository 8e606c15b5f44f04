/*
 * Answers the template browser's requests by passing them to the main window, the template store
 * and the working-file functions. It keeps no template state of its own, so each answer reflects
 * the program at the moment of the call. Loading is the one request with several steps, and their
 * order matters.
 */
#include "app/template_browser_link.h"

#include "app/program_location.h"
#include "app/template_container.h"
#include "app/template_store.h"
#include "app/working_files.h"
#include "editing/held_dialogs.h"
#include "editing/image_editing.h"
#include "editing/main_window.h"
#include "platform/player_widget.h"

namespace tintara::app {

namespace {

constexpr int kTemplateLevel = 0;

}  // namespace

// Keeps references to the window and the store, so both must outlive this object.
TemplateBrowserLink::TemplateBrowserLink(editing::MainWindow& window, TemplateStore& templates,
                                         QString programFolder, std::function<bool()> ended)
    : window_(window), templates_(templates), folder_(std::move(programFolder)), ended_(std::move(ended)) {}

QWidget& TemplateBrowserLink::mainWindow() { return window_; }
platform::Platform& TemplateBrowserLink::platform() { return window_.platform(); }
platform::SettingsStore& TemplateBrowserLink::settings() { return window_.settings(); }
QString TemplateBrowserLink::workingFolder() { return TempFolder(); }
QString TemplateBrowserLink::unpackTemplate(const QString& containerPath) { return UnpackTemplate(containerPath); }
QStringList TemplateBrowserLink::templateFiles() { return templates_.names(); }
// Only joins the texts; whether such a file exists is not checked.
QString TemplateBrowserLink::templatePath(const QString& fileName) { return joinPath(folder_, fileName); }
int TemplateBrowserLink::currentTemplate() { return templates_.selectedIndex(); }
bool TemplateBrowserLink::pictureChanged() { return window_.pictureChanged(); }
void TemplateBrowserLink::setPictureChanged(bool changed) { window_.setPictureChanged(changed); }
bool TemplateBrowserLink::saveTexture() { return window_.imageEditing().SaveTextureAs(); }
bool TemplateBrowserLink::programEnded() { return ended_(); }
void TemplateBrowserLink::showHeldDialog(QWidget& dialog) { window_.heldDialogs().ShowHeldDialog(dialog); }

void TemplateBrowserLink::loadTemplate(const QString& containerPath, const QString& part) {
    // Set before the list is touched, since selecting an entry can already load the template.
    window_.setCurrentPart(part);
    // The empty path empties the level, so the old movie is gone before the new one is loaded.
    window_.mainPlayer().loadMovie(kTemplateLevel, QString());
    // The template list finds the template by its path; selecting another
    // entry loads it, and it is loaded once more in any case.
    const int index = int(templates_.paths().indexOf(containerPath));
    // A path that is not in the list gives -1. The selection then stays where it was, and the
    // click handler below runs for that entry.
    if (index >= 0) templates_.select(index);
    templates_.File1_Click();
}

}  // namespace tintara::app
