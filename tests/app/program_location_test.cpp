/*
 * Checks which folder chooseProgramFolder picks: the executable's own when it can be written to,
 * otherwise the data folder, which gets the sample templates on first use.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/program_location.h"
#include "app/whole_file.h"

namespace tintara::app {
namespace {

TEST(ProgramLocation, WritableExecutableFolderIsTheProgramFolder) {
    QTemporaryDir root;
    EXPECT_EQ(chooseProgramFolder(root.path(), root.filePath("data")), root.path());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("data")));
}

TEST(ProgramLocation, ReadOnlyInstallUsesTheDataFolderFilledWithTheSamples) {
    if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
    QTemporaryDir root;
    QDir installed(root.filePath("bin"));
    QDir().mkpath(installed.path());
    writeWholeFile(installed.filePath("Sofa.kova"), "sample");
    // Lies beside the sample to show that the program file is not copied along.
    writeWholeFile(installed.filePath("tintara3"), "program");
    // The folder can still be listed and entered, but takes no new files, so this has to follow
    // the two writes.
    QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString data = root.filePath("data/tintara3");
    EXPECT_EQ(chooseProgramFolder(installed.path(), data), data);
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList({"Sofa.kova"}));
    // Only at the first start: a template the user removed stays removed.
    QFile::remove(QDir(data).filePath("Sofa.kova"));
    chooseProgramFolder(installed.path(), data);
    EXPECT_TRUE(QDir(data).entryList(QDir::Files).isEmpty());
    // Gives the write permission back, without which the temporary folder could not be cleared
    // away.
    QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace tintara::app
