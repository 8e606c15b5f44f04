/*
 * Checks pair by pair how desktopArguments rewrites a list of one argument: addresses of local
 * files become decoded paths, the rest come back unchanged.
 */
#include <gtest/gtest.h>

#include "app/desktop_arguments.h"

namespace tintara::app {
namespace {

// An escaped blank and a literal one give the same path, the scheme counts in either letter case,
// and the address must stand at the start of the argument.
TEST(DesktopArguments, LocalFileAddressesBecomePaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///home/me/My%20Sofa.kova", "/home/me/My Sofa.kova"},
        {"file:///home/me/My Sofa.kova", "/home/me/My Sofa.kova"},
        {"FILE:///tmp/a.kova", "/tmp/a.kova"},
        {"file://localhost/tmp/a.kova", "/tmp/a.kova"},
        {"file://elsewhere/tmp/a.kova", "file://elsewhere/tmp/a.kova"},  // another machine's file: left alone
        {"/tmp/file:///a.kova", "/tmp/file:///a.kova"},
        {"kovatp://example.org/Sofa.kova", "kovatp://example.org/Sofa.kova"},
        {"-setupkovafiles", "-setupkovafiles"},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(desktopArguments({QString::fromUtf8(argument)}), QStringList({QString::fromUtf8(expected)})) << argument;
}

}  // namespace
}  // namespace tintara::app
