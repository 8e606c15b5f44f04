#pragma once

// A folder under the system's temporary folder that belongs to this test process:
// ctest runs tests in parallel (and checkouts may test at the same time), so a fixed
// name would let one test rewrite the files another is reading.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tintara::testing {

inline std::filesystem::path processTempFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace tintara::testing
