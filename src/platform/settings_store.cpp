/*
 * Reads and writes text values in one INI file through QSettings, with the section as the group.
 * The SettingKey overloads for a single value only convert their strings and pass on to the text
 * versions.
 */
#include "platform/settings_store.h"

#include <QSettings>

#include "platform/settings_keys.h"

namespace tintara::platform {

SettingsStore::SettingsStore(const QString& applicationName)
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Tintara"), applicationName)) {
    // Only this program's own file: no organisation-wide or system files.
    settings_->setFallbacksEnabled(false);
}

// Placed here, where QSettings is a complete type that unique_ptr can delete.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const {
    settings_->beginGroup(section);
    // The group stays set on the shared QSettings object, even in this const method, so each
    // beginGroup needs its endGroup or later keys would land in a nested section.
    QVariant value = settings_->value(key);
    settings_->endGroup();
    // Only a missing key gives the default; a stored empty text comes back as empty.
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    settings_->beginGroup(section);
    settings_->setValue(key, value);
    settings_->endGroup();
    settings_->sync();
}

void SettingsStore::write(std::initializer_list<std::pair<SettingKey, QString>> values) {
    for (const auto& [key, value] : values) {
        settings_->beginGroup(QString::fromLatin1(key.section));
        settings_->setValue(QString::fromLatin1(key.key), value);
        settings_->endGroup();
    }
    // One sync after the loop writes the whole list to disk together.
    settings_->sync();
}

QString SettingsStore::read(const SettingKey& key) const {
    return read(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                QString::fromLatin1(key.defaultValue));
}

void SettingsStore::write(const SettingKey& key, const QString& value) {
    write(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

QString SettingsStore::fileName() const { return settings_->fileName(); }

}  // namespace tintara::platform
