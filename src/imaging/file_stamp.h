#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace tintara::imaging {

// The times and permission bits of a file, taken before it is replaced and put
// on the file that replaces it, so a rewritten picture keeps its dates.
class FileStamp {
public:
    // Nothing when there is no file at the path.
    static std::optional<FileStamp> of(const QString& path);

    // Best effort: a time the platform will not set stays as it is.
    void applyTo(const QString& path) const;

private:
    QDateTime birth_;
    QDateTime lastRead_;
    QDateTime lastModified_;
    QFileDevice::Permissions permissions_;
};

}  // namespace tintara::imaging
