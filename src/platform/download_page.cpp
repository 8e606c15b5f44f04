#include "platform/download_page.h"

#include <QUrl>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

#ifndef TINTARA_TEMPLATE_PAGE
#define TINTARA_TEMPLATE_PAGE "https://tintara.example.org/templates/"
#endif

namespace tintara::platform {

QString templateDownloadPage(const SettingsStore& settings) {
    QString own = settings.read(settings::kTemplatePage).trimmed();
    QUrl url(own, QUrl::StrictMode);
    QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty() &&
        url.path() == "/templates/")
        return own;
    return QStringLiteral(TINTARA_TEMPLATE_PAGE);
}

}  // namespace tintara::platform
