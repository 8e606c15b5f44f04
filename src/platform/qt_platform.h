/*
 * Declares the Qt implementation of the platform interface. Beyond forwarding to Qt, it keeps
 * three pieces of state between calls: the watched screen, which answers the geometry and dpi
 * queries, whether pixels can be read only from own windows, and the folder for the next file
 * dialog.
 */
#pragma once

#include <QPointer>
#include <QString>

#include "platform/platform.h"

class QScreen;

namespace tintara::platform {

// The desktop as Qt offers it: QMessageBox, QColorDialog, QFileDialog,
// QDesktopServices and the primary QScreen.
class QtPlatform : public Platform {
    Q_OBJECT
public:
    QtPlatform();

    MessageAnswer message(QWidget* owner, MessageIcon icon, MessageButtons buttons,
                          const QString& text, const QString& title = {}) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial,
                                       CustomColours& customColours) override;
    std::optional<QString> openFileName(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* owner, const FileDialogRequest& request) override;
    bool openUrl(const QUrl& url) override;
    void endAtOnce(int code) override;
    std::unique_ptr<DownloadProgress> showDownloadProgress(QWidget* owner) override;

    QRect screenGeometry() const override;
    QRect availableScreenGeometry() const override;
    double logicalDpiX() const override;
    double logicalDpiY() const override;
    QPoint cursorPosition() const override;
    std::optional<QColor> screenPixel(const QPoint& at) override;
    bool screenPixelsOwnWindowsOnly() const override { return ownWindowsOnly_; }

private:
    // Drops the connections to the previous screen first, so only the current one reports size
    // changes; null is accepted.
    void watchScreen(QScreen* screen);
    std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request, bool open);

    // Turns null when Qt deletes the screen; geometry is then empty and the dpi 96.
    QPointer<QScreen> screen_;
    // Set at construction on Wayland or after a failed screen grab, and not reset afterwards.
    bool ownWindowsOnly_ = false;
    std::optional<QColor> ownWindowPixel(const QPoint& at) const;

    QString lastFolder_;  // each dialog starts where the last confirmed one ended (empty: none yet)
};

}  // namespace tintara::platform
