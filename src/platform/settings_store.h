#pragma once

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/settings_keys.h"

class QSettings;

namespace tintara::platform {

// The per-user settings store: text values addressed by section and key under
// the program name, in an INI file in the user's configuration folder. Every
// write is flushed at once, because the program may end at any moment and the
// next start relies on what was stored. Nothing is ever deleted.
class SettingsStore {
public:
    // applicationName: the program name; a renamed executable has its own store.
    explicit SettingsStore(const QString& applicationName);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    void write(const QString& section, const QString& key, const QString& value);

    // The same for a key of the table in settings_keys.h, with its default.
    QString read(const SettingKey& key) const;
    void write(const SettingKey& key, const QString& value);
    // Several values written together, flushed once.
    void write(std::initializer_list<std::pair<SettingKey, QString>> values);

    QString fileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace tintara::platform
