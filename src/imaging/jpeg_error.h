#pragma once

#include <QString>

#include <stdexcept>

namespace tintara::imaging {

// A failure of the JPEG writer. Callers turn it into their own message; the
// description is for whoever debugs, never shown to the user.
class JpegError : public std::runtime_error {
public:
    static constexpr int kNumber = 26001;

    JpegError(const QString& source, const QString& description)
        : std::runtime_error(description.toStdString()), source_(source), description_(description) {}

    int number() const { return kNumber; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }

private:
    QString source_;
    QString description_;
};

}  // namespace tintara::imaging
