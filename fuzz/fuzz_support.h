#pragma once

// What the fuzz targets share: a scratch folder of the process's own (parsers that
// read files get the input as a file there) and a player that plays what it loaded
// for a few frames, drawing each.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>

#include "movie/player.h"

namespace tintara::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("tintara-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

inline std::filesystem::path writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::filesystem::path p = scratchFolder() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return p;
}

// A player reading only the (empty) scratch folder, printing nothing.
class QuietPlayer : public movie::Player {
public:
    QuietPlayer() : movie::Player(scratchFolder() / "movies") {
        setTraceHandler([](std::string_view) {});
        setCommandHandler([](const std::string&, const std::string&) {});
        setScriptStoppedHandler([](std::string_view) {});
        setDeviceFonts(false);
    }

    // Plays the frames after the first (which loading ran) and draws each at a small size.
    void playOn(int frames) {
        for (int i = 0; i < frames; ++i) {
            advanceFrame();
            render(QSize(48, 36));
        }
    }
};

}  // namespace tintara::fuzz
