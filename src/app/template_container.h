#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tintara::app {

// A template file (".kova"): nine fixed header bytes, then the movie's bytes from
// its offset 4 to its end in reverse order. The movie's own first four bytes are
// not stored: they are always "CWS" and version 6.
inline constexpr char kContainerHeader[9] = {'K', 'O', 'V', 'A', char(0xFF), 0x0C, 0, 0, 0};
inline constexpr char kPackableSignature[4] = {'C', 'W', 'S', 6};

bool isContainer(const QByteArray& bytes);
bool isPackableMovie(const QByteArray& bytes);  // starts with "CWS" and the byte 6

// The container of a compressed version-6 movie (five bytes longer than it).
QByteArray packMovie(const QByteArray& movie);
// The movie inside a container; nothing when the bytes do not begin with the header.
std::optional<QByteArray> unpackContainer(const QByteArray& container);

// Rebuilds the movie of the template file at containerPath as the working movie
// file and returns that file's path; returns the empty text, writing nothing,
// when the file is no container. Throws FileError when the file cannot be read
// (also when it is no regular file or too large) or the movie not written.
// The caller hands the path to a player and deletes the file right after.
QString UnpackTemplate(const QString& containerPath);

}  // namespace tintara::app
