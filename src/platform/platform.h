#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>

#include "platform/download_progress.h"

class QWidget;

namespace tintara::platform {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString title;          // empty: the platform's own
    QString filter;         // Qt form: "JPEG Files (*.JPG) (*.[jJ][pP][gG]);;Bitmap Files (*.bmp) (*.[bB][mM][pP])"
    QString defaultSuffix;  // added to a name typed without one
    QString initialFile;    // file name the dialog starts with
};

// Everything the program asks of the desktop that a test has to answer without
// a person: message boxes, the colour and file dialogs, opening addresses and
// the screen. The program holds one instance for its whole run.
class Platform : public QObject {
    Q_OBJECT
public:
    using CustomColours = std::array<QColor, 16>;

    // A message box with the given icon and buttons. The text is shown as plain
    // text; an empty title means the program's title.
    virtual MessageAnswer message(QWidget* owner, MessageIcon icon, MessageButtons buttons,
                                  const QString& text, const QString& title = {}) = 0;

    // The colour dialog with its sixteen custom colours, which the user may change
    // whatever the outcome. Nothing on cancel.
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial,
                                               CustomColours& customColours) = 0;

    // The open and save dialogs; nothing when the user cancels. The save dialog
    // never asks itself before replacing a file.
    virtual std::optional<QString> openFileName(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* owner, const FileDialogRequest& request) = 0;

    // Hands an address to the desktop; true when it accepted it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Shows the window of a download that takes long; a platform without one
    // gives nothing, and the download just blocks until it ends.
    virtual std::unique_ptr<DownloadProgress> showDownloadProgress(QWidget* /*owner*/) { return nullptr; }

    // The primary screen in pixels, and its logical dots per inch per axis.
    virtual QRect screenGeometry() const = 0;
    virtual QRect availableScreenGeometry() const = 0;
    virtual double logicalDpiX() const = 0;
    virtual double logicalDpiY() const = 0;

    // The mouse cursor's position on the screen, in pixels.
    virtual QPoint cursorPosition() const = 0;
    // The colour of the one screen pixel at a position in screen pixels, as the
    // screen shows it; nothing when it cannot be read.
    virtual std::optional<QColor> screenPixel(const QPoint& at) = 0;
    // True once screenPixel reads only this program's own windows, because the
    // desktop does not let programs read the screen (a Wayland session).
    virtual bool screenPixelsOwnWindowsOnly() const = 0;

    // Ends the process at once, as ending inside a dialog must: nothing after
    // the dialog runs and nothing else is saved.
    virtual void endAtOnce(int code) = 0;

    // Twips (1/1440 inch) per pixel, per axis: 15 at 96 dots per inch.
    double twipsPerPixelX() const { return 1440.0 / logicalDpiX(); }
    double twipsPerPixelY() const { return 1440.0 / logicalDpiY(); }

signals:
    // The primary screen's size changed (not its available area, which moves with panels).
    void screenGeometryChanged(const QRect& geometry);
};

}  // namespace tintara::platform
