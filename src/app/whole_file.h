#pragma once

#include <QByteArray>
#include <QString>

namespace tintara::app {

// Reads a whole regular file. Anything else (a FIFO, a device, a folder, also
// behind a link) is refused without blocking, and so is a file larger than
// maxBytes, before it is read. Throws FileError.
QByteArray readWholeFile(const QString& path, qint64 maxBytes);

// Writes a whole file through a temporary file renamed over the target, so a
// failure never leaves half a file. Throws FileError.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Writes a working file in place, without syncing it to disk: it lies in the
// private working folder and is deleted right after use, and the next use
// rewrites it whole, so a crash meanwhile costs nothing. Throws FileError.
void writeWorkingFile(const QString& path, const QByteArray& bytes);

// True for a regular file, also behind a link.
bool isRegularFile(const QString& path);

}  // namespace tintara::app
