#include "app/link_address.h"

#include <QStringList>

#include "app/command_line.h"

namespace tintara::app {

namespace {

bool hasControlCharacter(const QString& name) {
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control) return true;  // NUL and the other C0 and C1 codes, DEL
    }
    return false;
}

#ifdef Q_OS_WIN
// Names that open a device wherever they are, and the forms Windows would change.
bool windowsRefuses(const QString& name) {
    if (name.contains(QLatin1Char(':')) || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return true;
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (devices.contains(stem)) return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem[3].isDigit();
}
#endif

}  // namespace

QString linkAddress(const QString& link) {
    QString address = link;
    address.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("http:") + address.mid(qsizetype(sizeof kLinkScheme - 1));
}

std::optional<QString> linkInstalledName(const QString& address) {
    // The query and the fragment are no part of the path, whatever slashes they hold.
    QString path = address;
    for (QChar end : {QLatin1Char('?'), QLatin1Char('#')}) {
        qsizetype cut = path.indexOf(end);
        if (cut >= 0) path.truncate(cut);
    }
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || hasControlCharacter(name))
        return std::nullopt;
#ifdef Q_OS_WIN
    if (windowsRefuses(name)) return std::nullopt;
#endif
    return name;
}

}  // namespace tintara::app
