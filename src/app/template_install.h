#pragma once

#include <QString>

#include <chrono>
#include <functional>

#include "app/url_download.h"

namespace tintara::platform {
class Platform;
class PlayerWidget;
class SettingsStore;
}  // namespace tintara::platform

namespace tintara::app {

inline constexpr char kWrongVersionMessage[] = "Wrong version template!";
inline constexpr char kDownloadFailedMessage[] = "Unable to download the template.";
inline constexpr char kSameTemplateMessage[] = "The exact same template is already installed.";
inline constexpr char kOverwriteQuestion[] =
    "A different version of the same template is already installed. Do you wish to overwrite it?";
inline constexpr char kInstalledMessage[] = "Template installed sucessfully.";

struct InstallOptions {
    DownloadLimits download = kDownloadLimits;
    // A download that lasts longer than this shows its progress window.
    std::chrono::milliseconds progressDelay{500};
};

enum class InstallOutcome {
    Close,        // the installation is over: start-up closes the main window
    NormalStart,  // start-up goes on with its normal start
};

// Installs a template into the program folder from a "kovatp:" link or from a
// template file given at start-up, after testing it in the hidden player.
// Failures to read a candidate or to copy it throw FileError (the start failure).
class TemplateInstaller {
public:
    TemplateInstaller(platform::Platform& platform, platform::PlayerWidget& hiddenPlayer,
                      platform::SettingsStore& settings, QString programFolder, InstallOptions options,
                      std::function<bool()> ended);

    InstallOutcome installFromLink(const QString& link);
    InstallOutcome installFromFile(const QString& argument);

private:
    // The candidate test: plays the container in the hidden player (under the
    // engine's budgets) and asks its version after the first frame. Says
    // "Wrong version template!" and gives false for anything else.
    bool testCandidate(const QString& candidatePath);
    bool download(const QString& address, const QString& file);
    // The duplicate test against the installed template of that name, then the copy.
    void installInto(const QString& candidatePath, const QString& installedPath);
    void say(const char* text, bool error);

    platform::Platform& platform_;
    platform::PlayerWidget& hiddenPlayer_;
    platform::SettingsStore& settings_;
    QString folder_;
    InstallOptions options_;
    std::function<bool()> ended_;
};

}  // namespace tintara::app
