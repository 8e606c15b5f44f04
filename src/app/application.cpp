/*
 * Takes the program from its command line to its exit: registration, template installation,
 * opening the window, and closing with an offer to save. The constructor wires the window's close,
 * template drop and screen change to this object, and start then runs the start-up steps in order.
 * Dialogs have event loops of their own, so one of these events can end the program while another
 * method waits for an answer. ended_ records this, and waiting code tests it before going on. The
 * ways out meet in end, which keeps the first exit code.
 */
#include "app/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>

#include <cmath>
#include <exception>

#include "app/command_line.h"
#include "app/file_checks.h"
#include "app/file_error.h"
#include "app/new_templates_import.h"
#include "app/program_location.h"
#include "app/template_browser_link.h"
#include "app/template_store.h"
#include "app/working_files.h"
#include "browser/templates_command.h"
#include "editing/image_editing.h"
#include "editing/main_window.h"
#include "platform/download_page.h"
#include "platform/failure_log.h"
#include "platform/platform.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/shell_registration.h"
#include "platform/super_shell.h"
#include "platform/title.h"

namespace tintara::app {

namespace {

const QString kTitle = QString::fromLatin1(platform::kAppTitle);
constexpr int kTemplatesButton = 0;  // of the second row

}  // namespace

QString Application::startFailureMessage() {
    return QStringLiteral("Sorry, ") + kTitle + QStringLiteral(" is unable to start!");
}

QString Application::screenChangeMessage() {
    return QStringLiteral("Sorry, ") + kTitle + QStringLiteral(" does not support screen size change while running.");
}

QString Application::noTemplateMessage() {
    return QStringLiteral("No compatible template files found. Do you wish to download some?");
}

// The later members are built from location_, since the parameter has been moved from.
// Initialisation follows the order of declaration in the class, so settings_ must stand before
// window_, and window_ before templates_.
Application::Application(platform::Platform& platform, ProgramLocation location, QString commandLine)
    : platform_(platform), location_(std::move(location)), commandLine_(std::move(commandLine)),
      settings_(std::make_unique<platform::SettingsStore>(location_.name)),
      window_(std::make_unique<editing::MainWindow>(platform, *settings_)),
      templates_(std::make_unique<TemplateStore>(*window_, location_.folder)) {
    window_->setQueryClose([this] { return queryClose(); });
    window_->setTemplateDropHandler([this](const QString& path) { installDroppedTemplate(path); });
    // No working folder yet, no name: an image made before start-up cannot be written.
    window_->imageEditing().setWorkingImagePaths(
        [this] { return workingImageBase_.isEmpty() ? QString() : newWorkingImagePath(workingImageBase_); });
    connect(&platform_, &platform::Platform::screenGeometryChanged, this, &Application::onScreenGeometryChanged);
    connectTemplatesButton();
}

void Application::connectTemplatesButton() {
    // The link gets a function and not the value of ended_, because the program can end while the
    // link is at work.
    browserLink_ =
        std::make_unique<TemplateBrowserLink>(*window_, *templates_, location_.folder, [this] { return ended_; });
    templatesCommand_ = new browser::TemplatesCommand(*browserLink_, window_.get());
    QPushButton* button = window_->secondRowButton(kTemplatesButton);
    connect(button, &QPushButton::clicked, templatesCommand_, &browser::TemplatesCommand::run);
    // Enabled last, once a click has a command to run.
    button->setEnabled(true);
}

Application::~Application() = default;

// Returns the exit code if the program ended during start-up, and nothing if the caller should
// enter the event loop. The code must be handed back because QCoreApplication::exit has no effect
// before that loop runs.
std::optional<int> Application::start() {
    // Comes first so that a screen change during a start-up dialog has a size to be compared with.
    watchScreen();
    try {
        runLoadHandler();
    } catch (const std::exception& e) {
        // An exception that arrives after the program has ended is neither logged nor shown.
        if (!ended_) {
            platform::LogFailure({QStringLiteral("starting"), {}, QString::fromLocal8Bit(e.what())});
            platform_.message(nullptr, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                              startFailureMessage());
            end(kExitStartFailure);
        }
    }
    if (ended_) return exitCode_;
    return std::nullopt;
}

void Application::runLoadHandler() {
    CommandLine commandLine = readCommandLine(commandLine_, FileExists);

    refreshRegistration(commandLine.kind == StartKind::Unregister);
    if (commandLine.kind == StartKind::Register || commandLine.kind == StartKind::Unregister) {
        end(kExitNormal);
        return;
    }

    WriteEffectsMovie();
    const QString workingFolder = TempFolder();
    // From here on new images get a path and queryClose has files to delete. Starts that only
    // register or unregister have returned before this, with the base still empty.
    workingImageBase_ = workingFolder + QString::fromLatin1(kWorkingImageStem);
    window_->setWorkingFolder(workingFolder);

    // A link start keeps the first reading of the command line. For the others the kind may change
    // in the second reading, so the install test below must come after it.
    if (commandLine.kind != StartKind::LinkInstall) {
        ImportNewTemplates(location_.folder);
        // The import may have moved the named file away or into the program folder.
        commandLine = readCommandLine(commandLine_, FileExists);
    }

    if (commandLine.kind == StartKind::LinkInstall || commandLine.kind == StartKind::FileInstall) {
        TemplateInstaller installer(platform_, window_->hiddenPlayer(), *settings_, location_.folder, installOptions_,
                                    [this] { return ended_; });
        // Only Close stops the start-up here; after any other outcome the window opens as usual.
        InstallOutcome outcome = commandLine.kind == StartKind::LinkInstall
                                     ? installer.installFromLink(commandLine.argumentForm)
                                     : installer.installFromFile(commandLine.argumentForm);
        if (ended_) return;
        if (outcome == InstallOutcome::Close) {
            queryClose();  // nothing to save yet, so it ends
            return;
        }
    }
    if (ended_) return;
    normalStart();
}

// The desktop's handler entries follow the executable that started last. Every
// failure is passed over: a desktop that refuses them leaves the program as it is.
void Application::refreshRegistration(bool remove) {
    if (!FileExists(location_.executable)) return;
    try {
        if (remove)
            platform::UnSetupKOVATP();
        else
            platform::SetupKOVATP(location_.executable);
    } catch (const std::exception&) {
    }
}

// refresh fills the list before it is tested for being empty, and the eyedropper setting and the
// part are in place before a template is selected. The window is resized last, when a template is
// open.
void Application::normalStart() {
    window_->measureMargins();
    templates_->refresh();
    if (templates_->names().isEmpty()) {
        noTemplatePrompt();
        return;
    }

    // A stored value the toggle does not take is a start failure.
    bool isNumber = false;
    // toShort returns 0 for empty text, for words and for numbers too large such as 40000, so
    // isNumber tells these from a stored 0. The exception is caught in start, which ends with
    // kExitStartFailure.
    int show = settings_->read(platform::settings::kShowEyedropperTool).toShort(&isNumber);
    if (!isNumber || show < 0 || show > 1)
        throw FileError("reading the setting \"Last Time\"/\"Show Eyedropper Tool\": it is no 0 or 1");
    window_->setShowEyedropperTool(show == 1);

    window_->setCurrentPart(settings_->read(platform::settings::kPart));
    if (!templates_->selectCompatibleAtStartup()) {
        // The selection may also fail because the program ended meanwhile, and then no question is
        // asked.
        if (!ended_) noTemplatePrompt();
        return;
    }
    if (ended_) return;
    window_->ResizeMainWindow();
    // Handles the waiting resize and paint events. One of them may end the program, which start
    // checks for once this returns.
    QCoreApplication::processEvents();
}

void Application::noTemplatePrompt() {
    // Both answers end the program; Yes opens the download page first.
    platform::MessageAnswer answer = platform_.message(nullptr, platform::MessageIcon::Warning,
                                                       platform::MessageButtons::YesNo, noTemplateMessage());
    if (ended_) return;
    if (answer == platform::MessageAnswer::Yes) platform::SuperShell(platform_, platform::templateDownloadPage(*settings_));
    queryClose();  // the program's own closing: nothing to save yet, so it ends
}

bool Application::queryClose() {
    if (ended_) return true;
    // A false answer means Cancel, a failed save, or a program that ended during the question.
    // Returning ended_ lets the window close only in the last case.
    if (!offerToSave()) return ended_;
    // Deleted only after the save question, so Cancel leaves the working images in place.
    if (!workingImageBase_.isEmpty()) DeleteWorkingImages(workingImageBase_);
    end(kExitNormal);
    return true;
}

// True means the picture may be given up: it is unchanged, the user chose No, or the save
// succeeded. The changed mark is not cleared here; a caller that goes on running has to do it.
bool Application::offerToSave() {
    if (!window_->pictureChanged()) return true;
    platform::MessageAnswer answer = platform_.message(window_.get(), platform::MessageIcon::Warning,
                                                       platform::MessageButtons::YesNoCancel,
                                                       QStringLiteral("Do you want to save?"));
    if (ended_) return false;
    if (answer == platform::MessageAnswer::Cancel) return false;
    return answer == platform::MessageAnswer::No || saveTexture();
}

// Installs first and asks about unsaved work only when there is a template to open, so a refused
// drop leaves the current picture alone.
void Application::installDroppedTemplate(const QString& path) {
    if (ended_) return;
    try {
        TemplateInstaller installer(platform_, window_->hiddenPlayer(), *settings_, location_.folder, installOptions_,
                                    [this] { return ended_; });
        installer.installFromFile(path);
        if (ended_) return;
        // Opened only when the program folder now holds this very file: a refused
        // candidate or a different version the user kept stays out.
        const QString name = QFileInfo(path).fileName();
        const QString installed = joinPath(location_.folder, name);
        if (!FileExists(installed) || !SameTemplateFile(installed, path)) return;
        if (!offerToSave()) return;
        // The old picture has been saved or given up by now, so its mark must not carry over to
        // the new template.
        window_->setPictureChanged(false);
        templates_->openInstalled(name);
        window_->ResizeMainWindow();
    } catch (const std::exception& e) {
        if (ended_) return;
        platform::LogFailure({QStringLiteral("installing a dropped template"), path, QString::fromLocal8Bit(e.what())});
        platform_.message(window_.get(), platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                          QStringLiteral("Unable to work."));
    }
}

// An exception counts as not saved, so offerToSave treats it like Cancel and the program stays
// open. A screen change ignores the result and ends anyway.
bool Application::saveTexture() {
    try {
        return window_->imageEditing().SaveTextureAs();
    } catch (const std::exception&) {
        return false;  // a failed save saved nothing
    }
}

// Zero means no size is remembered, so this first call stores the geometry instead of comparing
// it.
void Application::watchScreen() {
    rememberedScreenWidth_ = 0;
    rememberedScreenHeight_ = 0;
    onScreenGeometryChanged(platform_.screenGeometry());
}

void Application::onScreenGeometryChanged(const QRect& geometry) {
    if (ended_) return;
    // Sizes are compared in twips, so a new scale counts as a change too: 1920 pixels are 28800 at
    // 15 twips each but 23040 at 12.
    int width = int(std::lround(geometry.width() * platform_.twipsPerPixelX()));
    int height = int(std::lround(geometry.height() * platform_.twipsPerPixelY()));
    if (rememberedScreenWidth_ > 0 && rememberedScreenHeight_ > 0 &&
        (width != rememberedScreenWidth_ || height != rememberedScreenHeight_)) {
        endForScreenChange();
        return;
    }
    rememberedScreenWidth_ = width;
    rememberedScreenHeight_ = height;
}

void Application::endForScreenChange() {
    if (endingForScreenChange_) return;  // further changes while asking change nothing
    endingForScreenChange_ = true;
    // Unsaved work is offered for saving first; whatever the answer, the program ends.
    if (window_->pictureChanged()) {
        platform::MessageAnswer answer = platform_.message(window_.get(), platform::MessageIcon::Warning,
                                                           platform::MessageButtons::YesNo,
                                                           QStringLiteral("Do you want to save?"));
        // The window can still be closed while the question is open; if that ended the program,
        // nothing more is saved or shown.
        if (ended_) return;
        if (answer == platform::MessageAnswer::Yes) saveTexture();
        if (ended_) return;
    }
    platform_.message(nullptr, platform::MessageIcon::Information, platform::MessageButtons::Ok,
                      screenChangeMessage());
    end(kExitNormal);  // nothing else is saved, nothing deleted
}

void Application::end(int code) {
    if (ended_) return;
    // Set before hiding and exiting, so that handlers these steps set off find the program already
    // ended.
    ended_ = true;
    exitCode_ = code;
    // Inside a dialog's own event loop, leaving the loops would run whatever
    // follows that dialog (a colour dialog would still store its custom colours).
    if (QThread::currentThread()->loopLevel() > 1) platform_.endAtOnce(code);
    window_->hide();
    // A start-up dialog is at loop level 1, so this ends its loop and the waiting code leaves
    // through its ended_ tests. With no loop running it does nothing, and start returns exitCode_.
    QCoreApplication::exit(code);
}

}  // namespace tintara::app
