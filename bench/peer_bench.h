#pragma once

// Times a movie in the reference player of ../shared/peer (ruffle-run
// --bench-frames), for benchmarks that print our time beside it.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

struct PeerTiming {
    double perFrameMs = -1;  // wall time per frame; < 0 when the peer could not be run
    double syncedMs = -1;    // median frame time with the picture read back
    std::string renderer;    // what the peer says it drew with
    std::string problem;     // why there is no time, when there is none
};

inline double peerField(const std::string& line, const std::string& key) {
    const auto at = line.find(key + " ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 1);
}

// `renderer` empty: the peer's own choice. `scale` sizes its player at that many times the stage.
inline PeerTiming peerBench(const std::vector<std::uint8_t>& movie, const std::string& name, int frames,
                            const std::string& renderer = {}, double scale = 1) {
    PeerTiming t;
    const std::filesystem::path peer = std::filesystem::path(TINTARA_SOURCE_DIR) / "../shared/peer/ruffle-run";
    if (!std::filesystem::exists(peer)) {
        t.problem = peer.string() + " is missing";
        return t;
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("peer_bench_" + name + "_" + std::to_string(::getpid()) + ".swf");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), long(movie.size()));
    std::string command = "'" + peer.string() + "' --bench-frames " + std::to_string(frames);
    if (!renderer.empty()) command += " --renderer " + renderer;
    if (scale != 1) command += " --scale " + std::to_string(scale);
    command += " '" + file.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    t.perFrameMs = peerField(output, "wall_per_frame_ms");
    t.syncedMs = peerField(output, "synced_median_ms");
    if (t.perFrameMs < 0) t.problem = "no time per frame in its output: " + output.substr(0, 300);
    const auto at = output.find("renderer ");
    if (at != std::string::npos) t.renderer = output.substr(at, output.find('\n', at) - at).substr(0, 60);
    return t;
}
