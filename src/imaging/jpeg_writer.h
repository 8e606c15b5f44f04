#pragma once

#include <QString>

namespace tintara::imaging {

class cDIBSection;

inline constexpr int kJpegQuality = 90;

// Writes the buffer as a JPEG file at the quality (1 to 100). The file is
// written beside the target and renamed over it only when complete, so a
// failure leaves an earlier file whole; a replaced file keeps the earlier
// file's times and permission bits. True when written; throws JpegError
// (number 26001) on any failure, an empty buffer included.
bool SaveJpegFile(const cDIBSection& buffer, const QString& path, int quality = kJpegQuality);

}  // namespace tintara::imaging
