#include "app/working_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>

#include "app/file_error.h"
#include "app/whole_file.h"
#include "effects/effects_movie_bytes.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tintara::app {

namespace {

// Makes sure the folder is ours alone, creating it private when it is missing.
void ensurePrivateFolder(const QString& path) {
#ifdef Q_OS_UNIX
    QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw FileError("cannot create the working folder " + path.toStdString());
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) throw FileError("no working folder " + path.toStdString());
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode))
        throw FileError("the working folder is no plain folder: " + path.toStdString());
    if (st.st_uid != ::geteuid())
        throw FileError("the working folder belongs to someone else: " + path.toStdString());
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        throw FileError("cannot make the working folder private: " + path.toStdString());
#else
    QFileInfo info(path);
    if (info.isSymLink()) throw FileError("the working folder is a link: " + path.toStdString());
    if (!QDir().mkpath(path)) throw FileError("cannot create the working folder " + path.toStdString());
#endif
}

}  // namespace

QString TempFolder() {
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) throw FileError("no cache folder");
    QString folder = QDir(cache).absoluteFilePath(QStringLiteral("work"));
    ensurePrivateFolder(folder);
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

void WriteEffectsMovie() {
    const std::vector<std::uint8_t>& bytes = effects::effectsMovieBytes();
    writeWholeFile(TempFolder() + QString::fromLatin1(kEffectsMovieFile),
                   QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

void DeleteWorkingImages(const QString& workingImageBase) {
    int cut = std::max(workingImageBase.lastIndexOf(QLatin1Char('/')),
                       workingImageBase.lastIndexOf(QDir::separator()));
    QString folder = workingImageBase.left(cut + 1);
    QString stem = workingImageBase.mid(cut + 1);
    QDir dir(folder);
    const QStringList names =
        dir.entryList({stem + QStringLiteral("???.jpg")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        if (!QFile::remove(dir.filePath(name))) return;
    }
}

QString randomDigits() {
    QString digits;
    for (int i = 0; i < 3; ++i) {
        double value = 9.0 * QRandomGenerator::global()->generateDouble();
        digits += QString::number(int(std::nearbyint(value)));  // the default rounding: ties to even
    }
    return digits;
}

QString newWorkingImagePath(const QString& workingImageBase) {
    QString path;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path = workingImageBase + randomDigits() + QStringLiteral(".jpg");
        if (!QFileInfo::exists(path)) break;
    }
    return path;
}

}  // namespace tintara::app
