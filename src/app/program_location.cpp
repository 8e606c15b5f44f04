/*
 * Decides where templates live and under which name the program runs. locateProgram gathers the
 * executable's path and the user's data folder, and chooseProgramFolder picks between them.
 */
#include "app/program_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tintara::app {

namespace {

void copyBundledTemplates(const QString& from, const QString& to) {
    QDir source(from);
    const QStringList names = source.entryList({QStringLiteral("*.kova")}, QDir::Files, QDir::Name);
    // QFile::copy does not replace an existing file, and its result is not used, so one failed
    // copy does not hold back the rest.
    for (const QString& name : names) QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

}  // namespace

QString chooseProgramFolder(const QString& executableFolder, const QString& dataFolder) {
    QFileInfo info(executableFolder);
    if (info.isDir() && info.isWritable()) return QDir::cleanPath(executableFolder);
    QString folder = QDir::cleanPath(dataFolder);
    // Templates are copied only by the call that makes the folder, so one the user deletes later
    // does not come back.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder)) copyBundledTemplates(executableFolder, folder);
    return folder;
}

ProgramLocation locateProgram() {
    QFileInfo executable(QCoreApplication::applicationFilePath());
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {QDir::toNativeSeparators(chooseProgramFolder(executable.absolutePath(), data)),
            executable.completeBaseName(), executable.absoluteFilePath()};
}

QString joinPath(const QString& folder, const QString& name) {
    return folder + QDir::separator() + name;
}

}  // namespace tintara::app
