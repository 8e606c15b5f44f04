/*
 * Brings a template from a link or a file into the program folder. Both ways run the candidate
 * through testCandidate before installInto compares it with an installed file of the same name and
 * copies it; a link is first downloaded to a working file. Message boxes and the download can let
 * the program end in between, so ended_ is asked again before going on. The outcome tells start-up
 * whether to close or to continue normally.
 */
#include "app/template_install.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "app/file_checks.h"
#include "app/link_address.h"
#include "app/program_location.h"
#include "app/template_container.h"
#include "app/template_store.h"
#include "app/working_files.h"
#include "platform/platform.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace tintara::app {

namespace {

constexpr int kCandidateLevel = 0;

// Deletes a working file when the step that made it is over, however it ends.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QString path) : path_(std::move(path)) {}
    ~RemovedAtEnd() {
        if (!path_.isEmpty()) QFile::remove(path_);
    }
    // A copy would delete the file while the other object still stands for it.
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QString path_;
};

// Makes two spellings of a path comparable as text: /t/x/../a.kova and /t/a.kova come out equal.
// Links are not followed.
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

TemplateInstaller::TemplateInstaller(platform::Platform& platform, platform::PlayerWidget& hiddenPlayer,
                                     platform::SettingsStore& settings, QString programFolder,
                                     InstallOptions options, std::function<bool()> ended)
    : platform_(platform), hiddenPlayer_(hiddenPlayer), settings_(settings), folder_(std::move(programFolder)),
      options_(options), ended_(std::move(ended)) {}

void TemplateInstaller::say(const char* text, bool error) {
    platform_.message(nullptr, error ? platform::MessageIcon::Critical : platform::MessageIcon::Information,
                      platform::MessageButtons::Ok, QString::fromLatin1(text));
}

bool TemplateInstaller::testCandidate(const QString& candidatePath) {
    // Emptied first, so that the version check cannot be answered by a movie left from before.
    hiddenPlayer_.loadMovie(kCandidateLevel, QString());  // the address "-1": the level is emptied
    const QString moviePath = UnpackTemplate(candidatePath);
    bool accepted = false;
    // An empty path means the file is no container; it is refused without being played.
    if (!moviePath.isEmpty()) {
        // Lives until the version has been asked, so the file is there while the player may need
        // it and is gone before the message below.
        RemovedAtEnd movie(moviePath);
        hiddenPlayer_.loadMovie(kCandidateLevel, moviePath);
        accepted = CheckHiddenTemplateVersion(hiddenPlayer_);
    }
    if (!accepted) say(kWrongVersionMessage, true);
    return accepted;
}

bool TemplateInstaller::download(const QString& address, const QString& file) {
    // Blocks like the rest of the start-up; a download that takes long shows
    // its window, which then needs the events to run.
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<platform::DownloadProgress> window;
    // Gives false once the user cancels or the program ends. With the default delay of 500 ms, a
    // call at 300 ms returns true without a window; the first call at 500 ms or later opens it,
    // and later calls reuse it.
    auto progress = [&](qint64 received) {
        if (!window && clock.elapsed() >= options_.progressDelay.count())
            window = platform_.showDownloadProgress(nullptr);
        if (!window) return true;
        window->setReceived(received);
        // Lets the window repaint and take a click on cancel. Other handlers can run here too,
        // which is why both conditions are asked afterwards.
        QCoreApplication::processEvents();
        return !window->cancelled() && !ended_();
    };
    return DownloadUrlToFile(address, file, options_.download, progress);
}

void TemplateInstaller::installInto(const QString& candidatePath, const QString& installedPath) {
    bool install = true;
    if (FileExists(installedPath)) {
        // Identical files need no copy and no question; only a differing one is put to the user,
        // and any answer but Yes keeps the installed file.
        if (SameTemplateFile(installedPath, candidatePath)) {
            say(kSameTemplateMessage, false);
            install = false;
        } else {
            install = platform_.message(nullptr, platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                                        QString::fromLatin1(kOverwriteQuestion)) == platform::MessageAnswer::Yes;
        }
        // The program may have ended while the message was open; nothing is copied then.
        if (ended_()) return;
    }
    if (!install) return;
    copyTemplateFile(candidatePath, installedPath);
    say(kInstalledMessage, false);
}

InstallOutcome TemplateInstaller::installFromLink(const QString& link) {
    const QString address = linkAddress(link);
    if (!address.contains(QLatin1Char('/'))) return InstallOutcome::NormalStart;
    // The name comes from the web: one that would land anywhere but right inside
    // the program folder fetches and writes nothing.
    const std::optional<QString> name = linkInstalledName(address);
    if (!name) {
        say(kDownloadFailedMessage, true);
        return InstallOutcome::Close;
    }
    const QString downloadFile =
        freshWorkingPath(TempFolder() + QString::fromLatin1(kInstallStem), QStringLiteral(".kova"));
    // Made before the download, so a partly written file is also removed, on each return below and
    // when an exception passes through.
    RemovedAtEnd removed(downloadFile);
    const bool fetched = download(address, downloadFile);
    // Asked before the result, so that a download cut short by the program's end shows no failure
    // message.
    if (ended_()) return InstallOutcome::Close;
    if (!fetched) {
        say(kDownloadFailedMessage, true);
        return InstallOutcome::Close;
    }
    // testCandidate has already told the user about a refusal, so nothing more is said here.
    if (!testCandidate(downloadFile) || ended_()) return InstallOutcome::Close;
    installInto(downloadFile, joinPath(folder_, *name));
    return InstallOutcome::Close;
}

InstallOutcome TemplateInstaller::installFromFile(const QString& argument) {
    // The path as FileExists found it.
    const QFileInfo file(argument.trimmed());
    const QString installedPath = joinPath(folder_, file.fileName());
    if (!testCandidate(file.filePath()) || ended_()) return InstallOutcome::Close;
    // Without this test, a template opened from the program folder would be compared with itself
    // and reported as already installed instead of being opened.
    if (cleanAbsolute(file.filePath()) != cleanAbsolute(installedPath)) {
        installInto(file.filePath(), installedPath);
        return InstallOutcome::Close;
    }
    // Already installed: the normal start opens it from its first part.
    settings_.write(platform::settings::kTemplate, file.fileName());
    // Both settings are written only after the candidate passed its test, so a refused file does
    // not change which template is remembered.
    settings_.write(platform::settings::kPart, QStringLiteral("0"));
    return InstallOutcome::NormalStart;
}

}  // namespace tintara::app
