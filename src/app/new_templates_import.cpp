/*
 * Takes delivered templates into the program folder in two passes. The first copies each file and
 * deletes the original, noting which copies are packable movies; the second rewrites those copies
 * as containers. A FileError in either pass ends the import quietly.
 */
#include "app/new_templates_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/file_error.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "movie/swf/limits.h"

namespace tintara::app {

namespace {

const qint64 kMaxBytes = qint64(movie::limits::kMaxContainerBytes);

// File3: the delivered files, regular ones only.
QStringList deliveredFiles(const QDir& newTemplates) {
    QStringList paths;
    const QFileInfoList entries =
        newTemplates.entryInfoList({QStringLiteral("*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (isRegularFile(entry.filePath())) paths << entry.filePath();
    }
    return paths;
}

}  // namespace

void ImportNewTemplates(const QString& programFolder, const std::function<bool(const QString&)>& removeFile) {
    try {
        QDir program(programFolder);
        QDir newTemplates(program.filePath(QString::fromLatin1(kNewTemplatesFolder)));
        if (!newTemplates.exists()) return;

        QStringList toPack;  // List2
        for (const QString& delivered : deliveredFiles(newTemplates)) {
            QByteArray bytes = readWholeFile(delivered, kMaxBytes);
            QString copy = program.filePath(QFileInfo(delivered).fileName());
            writeWholeFile(copy, bytes);
            // Deleted only after the copy is written, so a failed write leaves the delivered file
            // in place.
            bool removed = removeFile ? removeFile(delivered) : QFile::remove(delivered);
            // This return skips the packing pass too: copies noted so far stay plain movies.
            if (!removed) return;
            if (isPackableMovie(bytes)) toPack << copy;
        }
        for (const QString& path : toPack) {
            // The movie is read and packed in memory before the write replaces it under the same
            // path.
            writeWholeFile(path, packMovie(readWholeFile(path, kMaxBytes)));
        }
    } catch (const FileError&) {
        // The import reports nothing: its first failure ends it.
    }
}

}  // namespace tintara::app
