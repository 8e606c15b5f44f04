#include <QProcess>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "editing/main_window.h"

namespace {

const QString kProgram = QStringLiteral(TINTARA_BINARY_DIR "/bin/tintara3");

TEST(MainWindowOnDisplay, ShowsTitledWindowAndClosesCleanly) {
    tintara::editing::MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowHandle()->title(), "Tintara 3");
    EXPECT_TRUE(window.close());
}

TEST(ProgramOnDisplay, StartsAndEndsWhenItsWindowCloses) {
    QProcess program;
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Still running after start-up: it waits on its window.
    EXPECT_FALSE(program.waitForFinished(1500));
    program.terminate();  // a close request to the X client ends the event loop
    ASSERT_TRUE(program.waitForFinished(10000));
}

TEST(ProgramCommandLine, VersionPrintsAndExitsWithoutAWindow) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");  // no display needed
    program.setProcessEnvironment(env);
    program.start(kProgram, {"--version"});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("Tintara 3 3."));
}

}  // namespace
