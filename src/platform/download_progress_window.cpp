#include "platform/download_progress_window.h"

#include <QLocale>

#include "platform/title.h"

namespace tintara::platform {

DownloadProgressWindow::DownloadProgressWindow(QWidget* owner) : dialog_(owner) {
    dialog_.setObjectName(QStringLiteral("DownloadProgress"));
    dialog_.setWindowTitle(QString::fromLatin1(kAppTitle));
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setRange(0, 0);  // the size to come is not known: a busy bar
    dialog_.setCancelButtonText(QStringLiteral("Cancel"));
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setMinimumDuration(0);
    dialog_.setMinimumWidth(320);
    setReceived(0);
    dialog_.show();
}

QString DownloadProgressWindow::receivedText(qint64 bytes) {
    return QStringLiteral("Downloading the template...\n%1 bytes received").arg(QLocale::system().toString(bytes));
}

void DownloadProgressWindow::setReceived(qint64 bytes) {
    if (bytes == shown_) return;
    shown_ = bytes;
    dialog_.setLabelText(receivedText(bytes));
}

}  // namespace tintara::platform
