#pragma once

namespace tintara::platform {

// The desktop's system colours by index, as the classic Windows scheme has
// them (RRGGBB): what a system colour value stands for in a colour setting,
// and the defaults of the sixteen custom colours (indexes 0 to 15).
inline constexpr int kSystemColourCount = 25;
inline constexpr unsigned kClassicSystemColours[kSystemColourCount] = {
    0xD4D0C8,  //  0 scroll bar
    0x3A6EA5,  //  1 desktop
    0x0A246A,  //  2 active caption
    0x808080,  //  3 inactive caption
    0xD4D0C8,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3D dark shadow
    0xD4D0C8,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
};

// System colour index (0 to 24) as a colour value (0x00BBGGRR, red in the low byte).
inline constexpr int systemColourValue(int index) {
    const unsigned rgb = kClassicSystemColours[index];
    return int(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

}  // namespace tintara::platform
