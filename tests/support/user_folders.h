#pragma once

// Gives a test its own configuration, data and cache folders, so nothing of the
// user's is read or written: the XDG variables point into a temporary folder
// and the settings store's INI files are kept there too.

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

namespace tintara::testing {

class UserFolders {
public:
    UserFolders() {
        setenv("XDG_CONFIG_HOME", path("config").constData(), 1);
        setenv("XDG_DATA_HOME", path("data").constData(), 1);
        setenv("XDG_CACHE_HOME", path("cache").constData(), 1);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(path("config")));
    }
    QString root() const { return dir_.path(); }
    QString config() const { return QString::fromUtf8(path("config")); }
    QString cache() const { return QString::fromUtf8(path("cache")); }
    QString data() const { return QString::fromUtf8(path("data")); }

private:
    QByteArray path(const char* name) const {
        QString p = dir_.filePath(QString::fromLatin1(name));
        QDir().mkpath(p);
        return p.toUtf8();
    }
    QTemporaryDir dir_;
};

}  // namespace tintara::testing
