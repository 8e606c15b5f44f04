/*
 * Keeps the known SWF tags in one macro list and expands it twice: once into the enumerators of
 * TagCode, once into the cases of tagName(). A tag added to the list therefore gets its constant
 * and its printable name together, and the two cannot drift apart. TINTARA_SWF_TAGS stays defined
 * after this header, so a file that includes it can expand the list with an X of its own, while
 * the two helper macros are undefined right after use.
 */
#pragma once

#include <cstdint>

// The SWF tag codes the engine knows, one line each: X(Name, code).

#define TINTARA_SWF_TAGS(X)              \
    X(End, 0)                            \
    X(ShowFrame, 1)                      \
    X(DefineShape, 2)                    \
    X(PlaceObject, 4)                    \
    X(RemoveObject, 5)                   \
    X(DefineBits, 6)                     \
    X(DefineButton, 7)                   \
    X(JPEGTables, 8)                     \
    X(SetBackgroundColor, 9)             \
    X(DefineFont, 10)                    \
    X(DefineText, 11)                    \
    X(DoAction, 12)                      \
    X(DefineFontInfo, 13)                \
    X(DefineSound, 14)                   \
    X(StartSound, 15)                    \
    X(DefineButtonSound, 17)             \
    X(SoundStreamHead, 18)               \
    X(SoundStreamBlock, 19)              \
    X(DefineBitsLossless, 20)            \
    X(DefineBitsJPEG2, 21)               \
    X(DefineShape2, 22)                  \
    X(DefineButtonCxform, 23)            \
    X(Protect, 24)                       \
    X(PlaceObject2, 26)                  \
    X(RemoveObject2, 28)                 \
    X(DefineShape3, 32)                  \
    X(DefineText2, 33)                   \
    X(DefineButton2, 34)                 \
    X(DefineBitsJPEG3, 35)               \
    X(DefineBitsLossless2, 36)           \
    X(DefineEditText, 37)                \
    X(DefineSprite, 39)                  \
    X(ProductInfo, 41)                   \
    X(FrameLabel, 43)                    \
    X(SoundStreamHead2, 45)              \
    X(DefineMorphShape, 46)              \
    X(DefineFont2, 48)                   \
    X(ExportAssets, 56)                  \
    X(ImportAssets, 57)                  \
    X(EnableDebugger, 58)                \
    X(DoInitAction, 59)                  \
    X(DefineVideoStream, 60)             \
    X(VideoFrame, 61)                    \
    X(DefineFontInfo2, 62)               \
    X(DebugID, 63)                       \
    X(EnableDebugger2, 64)               \
    X(ScriptLimits, 65)                  \
    X(SetTabIndex, 66)                   \
    X(FileAttributes, 69)                \
    X(PlaceObject3, 70)                  \
    X(ImportAssets2, 71)                 \
    X(DefineFontAlignZones, 73)          \
    X(CSMTextSettings, 74)               \
    X(DefineFont3, 75)                   \
    X(SymbolClass, 76)                   \
    X(Metadata, 77)                      \
    X(DefineScalingGrid, 78)             \
    X(DoABC, 82)                         \
    X(DefineShape4, 83)                  \
    X(DefineMorphShape2, 84)             \
    X(DefineSceneAndFrameLabelData, 86)  \
    X(DefineBinaryData, 87)              \
    X(DefineFontName, 88)                \
    X(StartSound2, 89)                   \
    X(DefineBitsJPEG4, 90)               \
    X(DefineFont4, 91)

namespace tintara::movie::swf {

// The fixed 16-bit underlying type lets a TagCode hold any 16-bit number, including codes that are
// not listed, so a switch over it still needs a path for unknown values.
enum class TagCode : std::uint16_t {
#define TINTARA_SWF_TAG_ENUM(name, code) name = code,
    // Each X(Name, code) turns into "Name = code,": X(ShowFrame, 1) becomes ShowFrame = 1.
    TINTARA_SWF_TAGS(TINTARA_SWF_TAG_ENUM)
#undef TINTARA_SWF_TAG_ENUM
};

// The tag's name for messages ("DefineShape3"), or nullptr for a code not listed.
inline const char* tagName(std::uint16_t code) {
    switch (code) {
// The # operator makes a string literal of the name, so the returned pointer stays valid for the
// whole run and must not be freed.
#define TINTARA_SWF_TAG_NAME(name, code) \
    case code: return #name;
        // Two entries with the same code would give two equal case labels and fail to compile,
        // which keeps the codes in the list unique.
        TINTARA_SWF_TAGS(TINTARA_SWF_TAG_NAME)
#undef TINTARA_SWF_TAG_NAME
    }
    // Reached for gaps in the list such as 3 or 16; callers have to test for nullptr before
    // printing.
    return nullptr;
}

}  // namespace tintara::movie::swf
