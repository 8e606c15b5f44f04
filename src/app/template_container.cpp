/*
 * Converts between movies and template containers by swapping the fixed leading bytes and
 * reversing the rest. Packing and unpacking work in memory; UnpackTemplate joins them to the disk,
 * reading a container and writing the movie as a working file.
 */
#include "app/template_container.h"

#include <algorithm>

#include "app/whole_file.h"
#include "app/working_files.h"
#include "movie/swf/limits.h"

namespace tintara::app {

namespace {

QByteArray reversed(QByteArrayView bytes) {
    // A copy of its own, so the reversal leaves the caller's bytes alone.
    QByteArray out(bytes.data(), bytes.size());
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

bool isContainer(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayView(kContainerHeader, sizeof kContainerHeader));
}

bool isPackableMovie(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayView(kPackableSignature, sizeof kPackableSignature));
}

QByteArray packMovie(const QByteArray& movie) {
    QByteArray out(kContainerHeader, sizeof kContainerHeader);
    // The minimum keeps sliced in range: a movie under four bytes gives a bare header. A ten-byte
    // movie stores its last six bytes, 9 + 6 = 15 in all.
    out += reversed(QByteArrayView(movie).sliced(std::min<qsizetype>(4, movie.size())));
    return out;
}

std::optional<QByteArray> unpackContainer(const QByteArray& container) {
    if (!isContainer(container)) return std::nullopt;
    QByteArray movie(kPackableSignature, sizeof kPackableSignature);
    // The way back for those 15 bytes: six follow the header, and 4 + 6 gives the ten-byte movie
    // again.
    movie += reversed(QByteArrayView(container).sliced(sizeof kContainerHeader));
    return movie;
}

QString UnpackTemplate(const QString& containerPath) {
    std::optional<QByteArray> movie =
        unpackContainer(readWholeFile(containerPath, qint64(movie::limits::kMaxContainerBytes)));
    if (!movie) return {};
    QString path = TempFolder() + QString::fromLatin1(kTempSwfFile);
    // Loaded and deleted at once: not worth a sync to disk at every load.
    writeWorkingFile(path, *movie);
    return path;
}

}  // namespace tintara::app
