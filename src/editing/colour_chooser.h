#pragma once

#include <array>

class QWidget;

namespace tintara::platform {
class Platform;
class SettingsStore;
}  // namespace tintara::platform

namespace tintara::editing {

// The one colour dialog every colour pick goes through, with the sixteen
// custom colours the program keeps for the user in the settings store. They
// are read once per run, at their first use, and written back after every
// dialog (whatever its outcome, since the user may have changed them there)
// and every replacement. Colours are colour values (0x00BBGGRR).
class ColourChooser {
public:
    static constexpr int kCustomColours = 16;

    ColourChooser(platform::Platform& platform, platform::SettingsStore& settings)
        : platform_(platform), settings_(settings) {}

    // Opens the dialog on colour. True after OK, with colour the chosen one;
    // otherwise false and colour -1. The last chosen colour becomes the same.
    bool ShowColourDialog(int& colour, QWidget* owner);
    int lastChosenColour() const { return lastChosenColour_; }

    // Custom colour 0 to 15; -1 for any other index.
    int GetCustomColour(int index);
    // Stores the colour at index 0 to 15 (any other stores nothing), then saves all sixteen.
    void SetCustomColour(int index, int colour);
    // Reads the sixteen from the settings store; an unreadable one takes its default.
    void LoadCustomColours();

private:
    void loadOnce();
    void saveCustomColours();

    platform::Platform& platform_;
    platform::SettingsStore& settings_;
    std::array<int, kCustomColours> custom_{};
    bool loaded_ = false;
    int lastChosenColour_ = -1;
};

}  // namespace tintara::editing
