/*
 * Keeps the list of template files in the program folder and drives the main player from the one
 * that is selected. refresh fills the list and drops the selection, select turns an index into a
 * load, and File1_Click does the load from selected_, so the index has to be set first. The
 * start-up and after-install paths both end in select. The names and paths are parallel lists, but
 * refresh leaves the paths empty until one of those two paths fills them again.
 */
#include "app/template_store.h"

#include <QDir>
#include <QFile>

#include "app/file_error.h"
#include "app/program_location.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "browser/template_version_check.h"
#include "editing/main_window.h"
#include "editing/part_history.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/title.h"

namespace tintara::app {

namespace {

constexpr int kTemplateLevel = 0;
constexpr int kEffectsLevel = 100;
const QString kVersionVariable = QStringLiteral("templatecodeversion");

}  // namespace

TemplateStore::TemplateStore(editing::MainWindow& window, QString programFolder)
    : window_(window), folder_(std::move(programFolder)) {}

void TemplateStore::refresh() {
    // Regular files only, hidden ones included: a FIFO or a device under a
    // template's name must not stall the start.
    QDir dir(folder_);
    names_.clear();
    const QStringList names = dir.entryList({QStringLiteral("*.kova")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (isRegularFile(dir.filePath(name))) names_ << name;
    }
    paths_.clear();
    selected_ = -1;
}

void TemplateStore::select(int index) {
    if (index < 0 || index >= names_.size() || index == selected_) return;
    selected_ = index;
    // selected_ is already set here because File1_Click reads it. If the load throws, the index
    // stays, and selecting the same entry again does nothing until refresh or another selection.
    File1_Click();
}

void TemplateStore::File1_Click() {
    if (selected_ < 0) return;
    const QString& name = names_[selected_];
    platform::PlayerWidget& player = window_.mainPlayer();
    QString moviePath = UnpackTemplate(joinPath(folder_, name));
    player.loadMovie(kTemplateLevel, moviePath);
    window_.history().clear();  // the steps were of the movie just replaced
    if (!moviePath.isEmpty()) QFile::remove(moviePath);
    LoadEffectsLayer();
    window_.setWindowTitle(templateCaption(name));
    platform::SettingsStore& settings = window_.settings();
    // Stored last: when unpacking throws, control never gets here and the settings keep the
    // earlier choice.
    settings.write(platform::settings::kTemplate, name);
    settings.write(platform::settings::kPart, window_.currentPart());
}

void TemplateStore::LoadEffectsLayer() {
    platform::PlayerWidget& player = window_.mainPlayer();
    try {
        player.loadMovie(kEffectsLevel, TempFolder() + QString::fromLatin1(kEffectsMovieFile));
    } catch (const FileError&) {
        // The template stays loaded without effects.
    }
    bool isNumber = false;
    // Runs with or without the effects layer. Part "12" moves the player to frame 12; a part that
    // is no number leaves the frame alone.
    int frame = window_.currentPart().toInt(&isNumber);
    if (isNumber) player.gotoFrame(frame);
}

bool TemplateStore::mainPlayerTemplateIsCompatible() {
    return browser::TemplateVersionCheck(
        window_.mainPlayer().getVariable(kVersionVariable).value_or(QStringLiteral("0")));
}

bool TemplateStore::selectCompatibleAtStartup() {
    paths_.clear();
    const QString remembered = window_.settings().read(platform::settings::kTemplate);
    for (int i = 0; i < names_.size(); ++i) {
        // An exception from this load leaves the function, unlike those in the search below.
        if (!remembered.isEmpty() && names_[i] == remembered) select(i);
        paths_ << joinPath(folder_, names_[i]);
    }
    // Reached when nothing was remembered or the remembered file is gone. With an empty list
    // select(0) does nothing.
    if (selected_ < 0) select(0);

    // From here on a failing step is passed over; a template that cannot be read
    // counts as incompatible.
    auto loadAndTest = [this](int index) {
        try {
            select(index);
            return selected_ == index && mainPlayerTemplateIsCompatible();
        } catch (const FileError&) {
            return false;
        }
    };
    if (mainPlayerTemplateIsCompatible()) return true;
    // Each try really loads the template and stores it as the choice, so after a failed search the
    // last entry stays selected.
    for (int i = 0; i < names_.size(); ++i) {
        if (loadAndTest(i)) return true;
    }
    return false;
}

bool TemplateStore::openInstalled(const QString& fileName) {
    refresh();
    for (const QString& name : names_) paths_ << joinPath(folder_, name);
    // refresh has reset the selection to -1, so select loads the template even if it was the open
    // one before.
    const int index = int(names_.indexOf(fileName));
    if (index < 0) return false;
    // Set before select, because File1_Click shows the current part and stores it.
    window_.setCurrentPart(QStringLiteral("0"));
    select(index);
    return true;
}

bool CheckHiddenTemplateVersion(platform::PlayerWidget& hiddenPlayer) {
    std::optional<QString> version = hiddenPlayer.getVariable(kVersionVariable);
    // A movie without the variable fails at once, while the main player's check puts "0" in its
    // place.
    return version && browser::TemplateVersionCheck(*version);
}

QString templateCaption(const QString& fileName) {
    // "Garden.v2.kova" becomes "Garden - Tintara 3".
    return fileName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(" - ") + QString::fromLatin1(platform::kAppTitle);
}

}  // namespace tintara::app
