#pragma once

#include <stdexcept>
#include <string>

namespace tintara::app {

// A file the program needs could not be read or written. Start-up turns it into
// its failure message; the steps that absorb failures catch it.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tintara::app
