#pragma once

// Seed inputs for the fuzz targets, made with the project's SWF writer and assembler:
// small movies that reach every kind of tag the engine reads, and scripts that reach
// the interpreter's main paths and built-ins.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tintara::fuzz {

using Seed = std::pair<std::string, std::vector<std::uint8_t>>;  // file name, content

std::vector<Seed> seedMovies();   // whole movie files
std::vector<Seed> seedScripts();  // action bytes (End included), without the version byte
// The pictures (PNG, JPEG, BMP, GIF) that the movies and the picture target start from.
std::vector<Seed> seedPictures();

}  // namespace tintara::fuzz
