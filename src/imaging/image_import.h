#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

#include "platform/failure_log.h"

class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::imaging {

class ImportHost;

// Whether a picked file is a picture an image part can take, by its content:
// a JPEG, bitmap or GIF (a PNG is recognised but templates cannot show it).
bool IsImportableImage(const QString& path);

// The picture an image part receives for a plain colour.
QImage PlainColourPicture(const QColor& colour);

// Writes the picture as a new working JPEG and sets the part's variable to its
// path; the failure when it could not. No dialog: the window and the batch
// renderer report it each in their own way.
std::optional<platform::Failure> SendPicture(const QImage& picture, const QString& target, ImportHost& host);

// Turns a picked file, a gradient picture or a plain colour into a working JPEG
// and hands its path to the movie variable of an image part.
class ImageImport {
public:
    static constexpr int kPlainColourSide = 256;

    ImageImport(platform::Platform& platform, QWidget* owner, ImportHost& host)
        : platform_(platform), owner_(owner), host_(host) {}

    // Asks for a JPEG, bitmap or GIF file; its content, not its name, decides.
    void ChangeItemImage(const QString& target);
    // A file the user gave (picked or dropped): a JPEG, bitmap or GIF by its
    // content goes to the part and counts as a change.
    void ImportChosenFile(const QString& path, const QString& target);
    // False, after saying "This is not supported format!", for any other file.
    bool CheckChosenFile(const QString& path);
    // Each reports its own failures with ReportError.
    void SendImageFile(const QString& path, const QString& target);
    void SendGradientImage(const QString& target, const QImage& gradientPicture);
    void SendPlainColour(const QString& target);

private:
    platform::Platform& platform_;
    QWidget* owner_;
    ImportHost& host_;
};

}  // namespace tintara::imaging
