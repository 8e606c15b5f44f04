#pragma once

#include <stdexcept>
#include <string>

namespace tintara::movie::swf {

// Raised for any malformed or over-limit movie. The message is one line meant
// for the user ("truncated movie", "declared size too large", ...).
class SwfError : public std::runtime_error {
public:
    explicit SwfError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tintara::movie::swf
