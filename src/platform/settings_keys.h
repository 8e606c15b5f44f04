#pragma once

#include <QString>

#include "platform/system_colours.h"

namespace tintara::platform {

// One value of the settings store: where it lives and what a read gives when
// nothing is stored.
struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultValue;
};

namespace settings {

inline constexpr char kLastTime[] = "Last Time";
inline constexpr char kGradientSettings[] = "Gradient Settings";
inline constexpr char kCustomColours[] = "Custom Colours";

// Last template loaded into the main window (file name without folder) and its part.
inline constexpr SettingKey kTemplate{kLastTime, "Template", ""};
inline constexpr SettingKey kPart{kLastTime, "Part", "0"};
// "1" shows the eyedropper strip, "0" hides it.
inline constexpr SettingKey kShowEyedropperTool{kLastTime, "Show Eyedropper Tool", "1"};
// The template browser's "Categorized" box ("1"/"0") and its sort choice (an index).
inline constexpr SettingKey kCategorized{kLastTime, "Categorized", "0"};
inline constexpr SettingKey kSortBy{kLastTime, "Sort By", "0"};
// The gradient dialog: two colour values (0x00BBGGRR as decimal text) and the angle bar 0..360.
inline constexpr SettingKey kGradientColour0{kGradientSettings, "Colour 0", "0"};
inline constexpr SettingKey kGradientColour1{kGradientSettings, "Colour 1", "0"};
inline constexpr SettingKey kGradientAngle{kGradientSettings, "Angle", "0"};

// Custom colour i (0..15) of the colour dialog: key "Colour <i>" in "Custom Colours".
// Its default is the classic system colour i (customColourDefault).
inline QString customColourKey(int index) { return QStringLiteral("Colour %1").arg(index); }

// Default of "Colour <i>": system colour i (system_colours.h) as a colour value.
inline QString customColourDefault(int index) { return QString::number(systemColourValue(index & 15)); }

// Address of the template download page, set by hand to point the program at
// another site; the program only reads it.
inline constexpr SettingKey kTemplatePage{"Web", "Template Page", ""};

}  // namespace settings
}  // namespace tintara::platform
