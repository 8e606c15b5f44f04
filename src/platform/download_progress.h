#pragma once

#include <QtGlobal>

namespace tintara::platform {

// The small window a long download shows: the bytes received so far and a
// Cancel button. It stays live while its owner lets the events run.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    virtual void setReceived(qint64 bytes) = 0;
    // Once the user pressed Cancel (or closed the window).
    virtual bool cancelled() const = 0;
};

}  // namespace tintara::platform
