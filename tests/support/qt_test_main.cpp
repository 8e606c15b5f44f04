// main() for test executables that need a QApplication (widgets, images, fonts).
#include <QApplication>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing the tests (CTest's discovery at build time) needs no display.
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    // Qt's offscreen platform unless a test asks for another (a test's
    // environment sets one variable of its own, such as the scale factor).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    if (!listing) app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
