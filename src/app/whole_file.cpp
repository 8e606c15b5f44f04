/*
 * Reads and writes whole files and turns each failure into a FileError that names the step, the
 * path and the reason. Reading checks the kind and size of the file before taking its content. Of
 * the two writers, one replaces the target only when all is written, and the other overwrites it
 * in place.
 */
#include "app/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/file_error.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tintara::app {

namespace {

// "<what> <path>: <the system's reason>".
[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw FileError(std::string(what) + " " + path.toStdString() + ": " + reason.toStdString());
}

// Reads errno, so it has to be called before any other call that could change it.
QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

bool isRegularFile(const QString& path) {
    // QFileInfo follows links: a link to a file counts, a broken one does not exist.
    QFileInfo info(path);
    return info.exists() && info.isFile();
}

QByteArray readWholeFile(const QString& path, qint64 maxBytes) {
    QFile file;
#ifdef Q_OS_UNIX
    // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail("opening", path, systemReason());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Taken before the close, which may set errno itself.
        const QString reason = systemReason();
        ::close(fd);
        fail("reading", path, reason);
    }
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        fail("reading", path, QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        fail("reading", path, QStringLiteral("file larger than %1 bytes").arg(maxBytes));
    }
    // Once this succeeds the QFile owns the descriptor and closes it when a later fail throws;
    // before that, each failing branch has to close it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail("opening", path, file.errorString());
    }
#else
    if (!isRegularFile(path)) fail("reading", path, QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) fail("opening", path, file.errorString());
    if (file.size() > maxBytes) fail("reading", path, QStringLiteral("file larger than %1 bytes").arg(maxBytes));
#endif
    // Read at most one byte past the limit: a file that grows meanwhile is still refused.
    QByteArray bytes = file.read(maxBytes + 1);
    // A failed read can return an empty array, just as an empty file does; only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError) fail("reading", path, file.errorString());
    if (bytes.size() > maxBytes) fail("reading", path, QStringLiteral("file larger than %1 bytes").arg(maxBytes));
    return bytes;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail("writing", path, file.errorString());
    if (file.write(bytes) != bytes.size()) fail("writing", path, file.errorString());
    // Only commit renames the temporary file over the target. If an earlier step throws, the
    // QSaveFile discards it and the old file stays.
    if (!file.commit()) fail("writing", path, file.errorString());
}

void writeWorkingFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("writing", path, file.errorString());
    // The flush brings out errors of buffered writes, such as a full disk, while they can still be
    // thrown.
    if (file.write(bytes) != bytes.size() || !file.flush()) fail("writing", path, file.errorString());
    file.close();
}

}  // namespace tintara::app
