/*
 * Tests, compares and copies template files, reading contents whole and with kMaxBytes as the
 * bound.
 */
#include "app/file_checks.h"

#include <QFileInfo>

#include "app/whole_file.h"
#include "movie/swf/limits.h"

namespace tintara::app {

namespace {

const qint64 kMaxBytes = qint64(movie::limits::kMaxContainerBytes);

}  // namespace

bool FileExists(const QString& path) {
    const QString trimmed = path.trimmed();
    return !trimmed.isEmpty() && QFileInfo::exists(trimmed);
}

bool SameTemplateFile(const QString& pathA, const QString& pathB) {
    if (!FileExists(pathA) || !FileExists(pathB)) return false;
    // Equal texts are answered without reading; two spellings of one file still match through
    // their bytes.
    if (pathA == pathB) return true;
    return readWholeFile(pathA, kMaxBytes) == readWholeFile(pathB, kMaxBytes);
}

void copyTemplateFile(const QString& source, const QString& target) {
    // The source is read completely before the target is touched.
    writeWholeFile(target, readWholeFile(source, kMaxBytes));
}

}  // namespace tintara::app
