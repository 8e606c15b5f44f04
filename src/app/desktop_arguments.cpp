/*
 * Passes each argument through localPath, keeping their number and order; whatever cannot be read
 * as a local file address comes back unchanged.
 */
#include "app/desktop_arguments.h"

#include <QUrl>

namespace tintara::app {

namespace {

QString localPath(const QString& argument) {
    if (!argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) return argument;
    const QUrl url(argument, QUrl::TolerantMode);  // some pass blanks as they are
    if (!url.isValid() || !url.isLocalFile()) return argument;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) return argument;
    QUrl local = url;
    local.setHost(QString());
    const QString path = local.toLocalFile();
    return path.isEmpty() ? argument : path;
}

}  // namespace

QStringList desktopArguments(const QStringList& arguments) {
    QStringList out;
    for (const QString& argument : arguments) out << localPath(argument);
    return out;
}

}  // namespace tintara::app
