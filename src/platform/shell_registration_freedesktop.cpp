/*
 * Registers the program with freedesktop desktops by writing two files of its own and editing the
 * user's mimeapps.list, and undoes the same on removal. Both directions run alike: change the
 * desktop entry and the MIME package, noting which really changed, then adjust the
 * default-application lines, and last rebuild only the caches whose source files changed. The
 * texts themselves come from the freedesktop helpers; this code decides on paths, writes and tool
 * runs.
 */
#include "platform/shell_registration.h"

#ifndef Q_OS_WIN

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include "platform/freedesktop_entries.h"

namespace tintara::platform {

namespace {

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString configFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

QString desktopEntryPath() {
    return dataFolder() + QStringLiteral("/applications/") + QString::fromLatin1(freedesktop::kDesktopEntryName);
}
QString mimePackagePath() {
    return dataFolder() + QStringLiteral("/mime/packages/") + QString::fromLatin1(freedesktop::kMimePackageName);
}
QString mimeAppsPath() { return configFolder() + QStringLiteral("/mimeapps.list"); }

// A file that is missing or can't be opened reads as empty, just like an empty one.
QByteArray readIfThere(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Writes only what differs, so a start that finds everything in place changes
// nothing and runs no tool. True when the file was written.
bool writeIfChanged(const QString& path, const QByteArray& bytes) {
    // The existence test tells a missing file from an empty one, which readIfThere does not.
    if (QFile::exists(path) && readIfThere(path) == bytes) return false;
    // Everything before the last slash: "/a/b/c.xml" gives "/a/b".
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    // The bytes go to a temporary file that replaces the target only here. After a failed write
    // commit gives false, the old file stays as it was and no cache is rebuilt for it.
    return file.commit();
}

bool removeIfThere(const QString& path) { return QFile::exists(path) && QFile::remove(path); }

// The mimeapps.list after a change of our lines; an empty result stands for no file.
void updateMimeApps(bool add) {
    const QString path = mimeAppsPath();
    const QByteArray before = readIfThere(path);
    const QByteArray after = add ? freedesktop::withOurDefaults(before) : freedesktop::withoutOurDefaults(before);
    if (after == before) return;
    // On removal, a file left with nothing but white space is deleted instead of being kept empty.
    if (after.trimmed().isEmpty() && !add) {
        QFile::remove(path);
        return;
    }
    writeIfChanged(path, after);
}

// The desktop's caches are rebuilt by its own tools, where they are installed.
void runTool(const char* name, const QString& folder) {
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (tool.isEmpty() || !QDir(folder).exists()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {folder});
    // Blocks the caller for up to 20 seconds; a tool still running then is killed and given one
    // more second to end.
    if (!process.waitForFinished(20000)) process.kill();
    process.waitForFinished(1000);
}

void refreshDesktopCaches(bool mimeChanged, bool entryChanged) {
    // The tool takes the mime folder itself, not the packages folder below it where the file was
    // written.
    if (mimeChanged) runTool("update-mime-database", dataFolder() + QStringLiteral("/mime"));
    if (entryChanged) runTool("update-desktop-database", dataFolder() + QStringLiteral("/applications"));
}

}  // namespace

void SetupKOVATP(const QString& executablePath) {
    const QString data = dataFolder();
    // With an empty folder the paths would start at the root, as in "/applications/".
    if (data.isEmpty()) return;
    bool entryChanged = writeIfChanged(desktopEntryPath(), freedesktop::desktopEntry(executablePath));
    bool mimeChanged = writeIfChanged(mimePackagePath(), freedesktop::mimePackage());
    if (!configFolder().isEmpty()) updateMimeApps(true);
    refreshDesktopCaches(mimeChanged, entryChanged);
}

void UnSetupKOVATP() {
    if (dataFolder().isEmpty()) return;
    bool entryChanged = removeIfThere(desktopEntryPath());
    bool mimeChanged = removeIfThere(mimePackagePath());
    if (!configFolder().isEmpty()) updateMimeApps(false);
    refreshDesktopCaches(mimeChanged, entryChanged);
}

}  // namespace tintara::platform

#endif
