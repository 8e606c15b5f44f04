#include "browser/templates_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QWidget>

#include <exception>
#include <memory>

#include "browser/browser_host.h"
#include "browser/template_browser.h"
#include "platform/failure_log.h"
#include "platform/platform.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace tintara::browser {

namespace {

// How often a long opening lets the program paint and its timers run.
constexpr int kEventsEveryMs = 40;

// ".kova", the part of the current file name the browser's titles leave out.
constexpr int kExtensionLength = 5;

// A stored number the reader takes as a 16-bit integer; nothing when it is none.
std::optional<int> storedShort(const platform::SettingsStore& settings, const platform::SettingKey& key) {
    bool ok = false;
    const short value = settings.read(key).toShort(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

TemplatesCommand::TemplatesCommand(BrowserHost& host, QObject* parent) : QObject(parent), host_(host) {}

void TemplatesCommand::run() {
    if (!offerToSave()) return;
    QWidget& window = host_.mainWindow();
    // Held from the first step, so that nothing in it can be clicked while the
    // catalogue is built; the browser's holding takes over once it shows.
    window.setEnabled(false);
    try {
        open();
    } catch (const std::exception& e) {
        platform::LogFailure({QStringLiteral("opening the template browser"), {}, QString::fromLocal8Bit(e.what())});
        if (browser_) browser_->deleteLater();
        window.setEnabled(true);
        host_.platform().message(&window, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                                 QStringLiteral("Failed to work."));
        return;
    }
    if (browser_ && browser_->isVisible()) return;  // the browser holds the window from here
    if (browser_) browser_->deleteLater();              // the program ended meanwhile
    window.setEnabled(true);
}

bool TemplatesCommand::offerToSave() {
    if (!host_.pictureChanged()) return true;
    const platform::MessageAnswer answer =
        host_.platform().message(&host_.mainWindow(), platform::MessageIcon::Warning,
                                 platform::MessageButtons::YesNoCancel, QStringLiteral("Do you want to save?"));
    if (answer == platform::MessageAnswer::Cancel) return false;
    if (answer == platform::MessageAnswer::No) return true;
    try {
        return host_.saveTexture();
    } catch (const std::exception&) {
        return false;  // a failed save saved nothing
    }
}

void TemplatesCommand::open() {
    const QStringList files = host_.templateFiles();
    const int current = host_.currentTemplate();
    const QString currentFile = current >= 0 && current < files.size() ? files[current] : QString();

    if (browser_) browser_->close();  // one browser at a time
    auto* form = new Form4(host_, &cache_);
    browser_ = form;
    buildCatalogue(*form);
    if (host_.programEnded() || !browser_) return;

    // The current template is found when its title is its file name without ".kova".
    if (!currentFile.isEmpty()) form->selectTemplateTitle(currentFile.left(currentFile.size() - kExtensionLength));
    restoreChoices(*form);
    form->SortOut();
    host_.showHeldDialog(*form);
}

void TemplatesCommand::buildCatalogue(Form4& form) {
    const QStringList files = host_.templateFiles();
    form.clearCatalogue();
    // The window is held meanwhile, so it stays painted and still; a long
    // opening shows how far it has come.
    QProgressDialog progress(QStringLiteral("Reading the templates..."), QString(), 0, int(files.size()),
                             &host_.mainWindow());
    progress.setWindowTitle(QStringLiteral("Templates..."));
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowCloseButtonHint);  // it ends when the reading does
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setAutoClose(false);
    progress.setEnabled(true);  // under the held main window
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (sinceEvents.elapsed() >= kEventsEveryMs) {
            progress.setValue(int(i));
            QCoreApplication::processEvents();
            if (host_.programEnded() || !browser_) return;
            sinceEvents.restart();
        }
        form.AddIt(files[i].section(QLatin1Char('.'), 0, 0), host_.templatePath(files[i]));
    }
}

void TemplatesCommand::restoreChoices(Form4& form) {
    const platform::SettingsStore& settings = host_.settings();
    // Each of these passes over its own failure.
    const std::optional<int> categorized = storedShort(settings, platform::settings::kCategorized);
    form.setCategorized(categorized == 1);
    const std::optional<int> sortBy = storedShort(settings, platform::settings::kSortBy);
    form.setSortChoice(sortBy && *sortBy >= -1 && *sortBy < Form4::kSortChoices ? *sortBy : 0);
}

}  // namespace tintara::browser
