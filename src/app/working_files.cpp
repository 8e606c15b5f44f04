/*
 * Manages the working folder under the user's cache folder and the files in it. TempFolder
 * prepares and checks the folder on each call, and WriteEffectsMovie puts the built-in effects
 * movie there. Working images are named from a base path, three random digits and a suffix, and
 * DeleteWorkingImages finds them again by that pattern, so the two must change together.
 */
#include "app/working_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "app/file_error.h"
#include "app/whole_file.h"
#include "effects/effects_movie_bytes.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tintara::app {

namespace {

// "<what> <path>: <reason>", as the start failure's line gives it.
[[noreturn]] void fail(const char* what, const QString& path, const std::string& reason) {
    throw FileError(std::string(what) + " " + path.toStdString() + ": " + reason);
}

// Makes sure the folder is ours alone, creating it private when it is missing.
void ensurePrivateFolder(const QString& path) {
    const char* kWhat = "preparing the working folder";
#ifdef Q_OS_UNIX
    QByteArray native = QFile::encodeName(path);
    // An existing entry is accepted for now; the checks below decide whether it will do.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) fail(kWhat, path, std::strerror(errno));
    struct stat st {};
    // lstat looks at the entry itself, where stat would follow a link and hide it.
    if (::lstat(native.constData(), &st) != 0) fail(kWhat, path, std::strerror(errno));
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) fail(kWhat, path, "no plain folder");
    if (st.st_uid != ::geteuid()) fail(kWhat, path, "it belongs to someone else");
    // Mode 0755 leaves 055 under the mask and is cut to 0700; a folder that is 0700 already is not
    // touched.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) fail(kWhat, path, std::strerror(errno));
#else
    QFileInfo info(path);
    if (info.isSymLink()) fail(kWhat, path, "it is a link");
    if (!QDir().mkpath(path)) fail(kWhat, path, "it cannot be created");
#endif
}

}  // namespace

QString TempFolder() {
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty()) throw FileError("finding the cache folder: there is none");
    if (!QDir().mkpath(cache)) fail("creating the cache folder", cache, "it cannot be created");
    QString folder = QDir(cache).absoluteFilePath(QStringLiteral("work"));
    ensurePrivateFolder(folder);
    folder = QDir::toNativeSeparators(folder);
    // Callers append a file name directly, so the path has to end in a separator.
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

void WriteEffectsMovie() {
    const std::vector<std::uint8_t>& bytes = effects::effectsMovieBytes();
    writeWholeFile(TempFolder() + QString::fromLatin1(kEffectsMovieFile),
                   QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

void DeleteWorkingImages(const QString& workingImageBase) {
    // "/c/work/img" splits into "/c/work/" and "img". Without a separator the result is -1, so the
    // folder is empty and the whole text is the stem.
    int cut = std::max(workingImageBase.lastIndexOf(QLatin1Char('/')),
                       workingImageBase.lastIndexOf(QDir::separator()));
    QString folder = workingImageBase.left(cut + 1);
    QString stem = workingImageBase.mid(cut + 1);
    QDir dir(folder);
    const QStringList names =
        dir.entryList({stem + QStringLiteral("???.jpg")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        // Stops at the first file that cannot be removed and leaves the rest.
        if (!QFile::remove(dir.filePath(name))) return;
    }
}

QString randomDigits() {
    QString digits;
    for (int i = 0; i < 3; ++i) {
        double value = 9.0 * QRandomGenerator::global()->generateDouble();
        // The value lies from 0 up to but not including 9, so rounding gives one digit from 0 to
        // 9. 2.5 gives 2 and 3.5 gives 4; 0 and 9 come up about half as often as the others.
        digits += QString::number(int(std::nearbyint(value)));  // the default rounding: ties to even
    }
    return digits;
}

QString freshWorkingPath(const QString& base, const QString& suffix) {
    QString path;
    // Three digits allow at most 1000 names. When each try hits an existing file, the last path is
    // returned although it is taken. The file is not created here, so the name is not reserved.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path = base + randomDigits() + suffix;
        if (!QFileInfo::exists(path)) break;
    }
    return path;
}

QString newWorkingImagePath(const QString& workingImageBase) {
    return freshWorkingPath(workingImageBase, QStringLiteral(".jpg"));
}

}  // namespace tintara::app
