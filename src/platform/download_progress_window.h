#pragma once

#include <QProgressDialog>

#include "platform/download_progress.h"

namespace tintara::platform {

// The download window as a busy progress dialog titled with the program's title.
class DownloadProgressWindow : public DownloadProgress {
public:
    explicit DownloadProgressWindow(QWidget* owner);
    void setReceived(qint64 bytes) override;
    bool cancelled() const override { return dialog_.wasCanceled(); }

    static QString receivedText(qint64 bytes);

private:
    QProgressDialog dialog_;
    qint64 shown_ = -1;
};

}  // namespace tintara::platform
