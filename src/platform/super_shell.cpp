/*
 * Trims and strictly parses a text, and hands it to the platform only when it passes as a web
 * address.
 */
#include "platform/super_shell.h"

#include <QUrl>

#include "platform/platform.h"

namespace tintara::platform {

bool SuperShell(Platform& platform, const QString& target) {
    QString trimmed = target.trimmed();
    if (trimmed.isEmpty()) return false;
    // Strict parsing rejects malformed text, which tolerant parsing would try to mend.
    QUrl url(trimmed, QUrl::StrictMode);
    QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    return platform.openUrl(url);
}

}  // namespace tintara::platform
