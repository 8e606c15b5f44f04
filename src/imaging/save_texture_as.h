#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "imaging/jpeg_writer.h"

class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::imaging {

class TextureSource;

enum class SavedFormat { Jpeg, Png, Bitmap };

// A path ending in "jpg", ".jpeg", ".jpe" or ".jfif" is a JPEG, ".png" (any
// letter case) a PNG, anything else a bitmap.
SavedFormat savedFormatOf(const QString& path);

// Writes the picture as a texture file of the format, in place (a failure leaves
// no half-written file); the reason it failed, or nothing when it was written.
// A picture over the limit for saved pictures is refused.
std::optional<QString> WriteTextureFile(SavedFormat format, const QImage& picture, const QString& path,
                                        int jpegQuality = kJpegQuality);

// Save As: takes the picture, asks for a path (and before replacing a file),
// writes a JPEG at the declared size for a path ending in "jpg", ".jpeg",
// ".jpe" or ".jfif", a PNG at the declared size for ".png" (any letter case)
// and a bitmap at the displayed size for any other path. A successful
// write clears the changed-picture flag. False when the user cancelled,
// declined to replace, or the write failed ("An error has occurred!").
bool SaveTextureAs(platform::Platform& platform, QWidget* owner, TextureSource& source);

}  // namespace tintara::imaging
