/*
 * Carries the custom colours between the settings store, an array in memory and the platform's
 * colour dialog. The calls that show, read or replace a colour go through loadOnce first, so the
 * array is filled before use. ShowColourDialog lends the dialog QColor copies and converts the
 * edited ones back to integers.
 */
#include "editing/colour_chooser.h"

#include "editing/colour_value.h"
#include "platform/platform.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace tintara::editing {

namespace keys = platform::settings;

bool ColourChooser::ShowColourDialog(int& colour, QWidget* owner) {
    loadOnce();
    platform::Platform::CustomColours dialogColours;
    for (int i = 0; i < kCustomColours; ++i) dialogColours[std::size_t(i)] = colourFromValue(custom_[std::size_t(i)]);

    // A colour of -1 opens the dialog on white, since its three low bytes are 255 each.
    const std::optional<QColor> chosen = platform_.chooseColour(owner, colourFromValue(colour), dialogColours);

    for (int i = 0; i < kCustomColours; ++i) {
        const QColor& c = dialogColours[std::size_t(i)];
        // An invalid entry keeps the value held before.
        if (c.isValid()) custom_[std::size_t(i)] = valueFromColour(c);
    }
    saveCustomColours();

    // Cancel overwrites the caller's colour with -1, so a caller that needs the old one must keep
    // a copy.
    colour = chosen && chosen->isValid() ? valueFromColour(*chosen) : kNoColour;
    lastChosenColour_ = colour;
    return colour != kNoColour;
}

int ColourChooser::GetCustomColour(int index) {
    loadOnce();
    if (index < 0 || index >= kCustomColours) return kNoColour;
    return custom_[std::size_t(index)];
}

void ColourChooser::SetCustomColour(int index, int colour) {
    // Without this load, the save below would write zeros over the other fifteen.
    loadOnce();
    if (index >= 0 && index < kCustomColours) custom_[std::size_t(index)] = colour;
    saveCustomColours();
}

void ColourChooser::LoadCustomColours() {
    for (int i = 0; i < kCustomColours; ++i) {
        const QString fallback = keys::customColourDefault(i);
        bool isNumber = false;
        int value = settings_.read(QString::fromLatin1(keys::kCustomColours), keys::customColourKey(i), fallback)
                        .toInt(&isNumber);
        custom_[std::size_t(i)] = isNumber ? value : fallback.toInt();
    }
    loaded_ = true;
}

void ColourChooser::loadOnce() {
    if (!loaded_) LoadCustomColours();
}

void ColourChooser::saveCustomColours() {
    for (int i = 0; i < kCustomColours; ++i)
        settings_.write(QString::fromLatin1(keys::kCustomColours), keys::customColourKey(i),
                        QString::number(custom_[std::size_t(i)]));
}

}  // namespace tintara::editing
