#pragma once

class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::imaging {

class TextureSource;

// Save As: takes the picture, asks for a path (and before replacing a file),
// writes a JPEG at the declared size for a path ending in "jpg", ".jpeg",
// ".jpe" or ".jfif", a PNG at the declared size for ".png" (any letter case)
// and a bitmap at the displayed size for any other path. A successful
// write clears the changed-picture flag. False when the user cancelled,
// declined to replace, or the write failed ("An error has occurred!").
bool SaveTextureAs(platform::Platform& platform, QWidget* owner, TextureSource& source);

}  // namespace tintara::imaging
