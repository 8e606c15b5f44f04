#include "app/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/file_error.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tintara::app {

namespace {

[[noreturn]] void fail(const char* what, const QString& path) {
    throw FileError(std::string(what) + ": " + path.toStdString());
}

}  // namespace

bool isRegularFile(const QString& path) {
    QFileInfo info(path);
    return info.exists() && info.isFile();
}

QByteArray readWholeFile(const QString& path, qint64 maxBytes) {
    QFile file;
#ifdef Q_OS_UNIX
    // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail("cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail("not a regular file", path);
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        fail("file too large", path);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail("cannot open", path);
    }
#else
    if (!isRegularFile(path)) fail("not a regular file", path);
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot open", path);
    if (file.size() > maxBytes) fail("file too large", path);
#endif
    // Read at most one byte past the limit: a file that grows meanwhile is still refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) fail("cannot read", path);
    if (bytes.size() > maxBytes) fail("file too large", path);
    return bytes;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail("cannot write", path);
    if (file.write(bytes) != bytes.size()) fail("cannot write", path);
    if (!file.commit()) fail("cannot write", path);
}

}  // namespace tintara::app
