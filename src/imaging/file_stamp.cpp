/*
 * Reads a file's times and permissions into a FileStamp and later sets them on the file at a given
 * path. Both steps go by path alone, so the stamp must be taken while the old file is still there.
 */
#include "imaging/file_stamp.h"

#include <QFile>
#include <QFileInfo>

namespace tintara::imaging {

std::optional<FileStamp> FileStamp::of(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return std::nullopt;
    FileStamp stamp;
    stamp.birth_ = info.birthTime();
    stamp.lastRead_ = info.lastRead();
    stamp.lastModified_ = info.lastModified();
    stamp.permissions_ = info.permissions();
    return stamp;
}

void FileStamp::applyTo(const QString& path) const {
    QFile file(path);
    // Setting times needs an open file; opening to append never changes its content.
    if (file.open(QIODevice::ReadOnly) || file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (birth_.isValid()) file.setFileTime(birth_, QFileDevice::FileBirthTime);  // where the system allows
        if (lastRead_.isValid()) file.setFileTime(lastRead_, QFileDevice::FileAccessTime);
        if (lastModified_.isValid()) file.setFileTime(lastModified_, QFileDevice::FileModificationTime);
        file.close();
    }
    // Comes last and outside the open: permissions set earlier could make opening the file fail.
    QFile::setPermissions(path, permissions_);
}

}  // namespace tintara::imaging
