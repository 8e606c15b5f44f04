#pragma once

#include <QString>

#include <chrono>
#include <functional>

#include "movie/swf/limits.h"

namespace tintara::app {

// Bounds of a template download. The defaults are the program's; tests lower them.
struct DownloadLimits {
    std::chrono::milliseconds connect{15'000};  // to reach the server
    std::chrono::milliseconds idle{30'000};     // without a byte arriving
    std::chrono::milliseconds total{300'000};   // for the whole download
    qint64 maxBytes = qint64(movie::limits::kMaxContainerBytes);
    long maxRedirects = 5;  // each to an http or https address
};

inline constexpr DownloadLimits kDownloadLimits{};

// Called often while a download runs (a few times a second at least, also while
// nothing arrives) with the bytes received so far; false cancels the download.
using DownloadProgressCallback = std::function<bool(qint64 receivedBytes)>;

// Fetches an http or https address into a local file, blocking until the end.
// True only for a complete body with a success status within the limits;
// anything else (an HTTP error status, a connection that breaks, a body over
// maxBytes, a stall, a cancel) is false, and the file may then hold a part.
bool DownloadUrlToFile(const QString& address, const QString& localFile, const DownloadLimits& limits = kDownloadLimits,
                       const DownloadProgressCallback& progress = {});

}  // namespace tintara::app
