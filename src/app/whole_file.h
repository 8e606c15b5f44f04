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

// True for a regular file, also behind a link.
bool isRegularFile(const QString& path);

}  // namespace tintara::app
