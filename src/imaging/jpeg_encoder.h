#pragma once

#include <string>

class QIODevice;

namespace tintara::imaging {

class cDIBSection;

// The outcome of one encoding: where it stopped and the encoder's code there.
struct JpegStatus {
    enum Stage { Done, Initialise, Write };
    // Codes of our own; the library's message codes are positive.
    static constexpr int kEmptyBuffer = -1;
    static constexpr int kDeviceFailed = -2;

    Stage stage = Done;
    int code = 0;
    std::string message;  // the library's text for the code, when it stopped

    bool ok() const { return stage == Done; }
};

// Encodes the buffer as a standard colour JPEG (4:2:0, baseline) at the quality
// (1 to 100) into the device, reading the buffer's rows in place.
JpegStatus encodeJpeg(const cDIBSection& buffer, QIODevice& device, int quality);

}  // namespace tintara::imaging
