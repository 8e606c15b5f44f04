#pragma once

#include <QString>

#include <stdexcept>

namespace tintara::imaging {

// A failure of the JPEG writer. Callers turn it into their own message; the
// description and the reason (the system's or the library's) are for whoever
// debugs, never shown to the user.
class JpegError : public std::runtime_error {
public:
    static constexpr int kNumber = 26001;

    JpegError(const QString& source, const QString& description, const QString& reason = {})
        : std::runtime_error(description.toStdString()), source_(source), description_(description),
          reason_(reason) {}

    int number() const { return kNumber; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    const QString& reason() const { return reason_; }

private:
    QString source_;
    QString description_;
    QString reason_;
};

}  // namespace tintara::imaging
