/*
 * Runs ImportNewTemplates on a scratch program folder with a NewTemplates folder inside it, then
 * compares what lies in both. The fixture's deliver fills the one and installed reads from the
 * other, while movieBytes makes small movies of a chosen version and compression. The cases cover
 * packing, files to be left alone, a deletion that fails and an absent delivery folder.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/new_templates_import.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "movie/swf/writer.h"
#include "support/user_folders.h"

#include <sys/stat.h>

namespace tintara::app {
namespace {

// A movie of a single frame. Version and compression are the parameters because they settle
// whether the import packs it.
QByteArray movieBytes(std::uint8_t version, bool compressed) {
    movie::swf::MovieWriter writer({.version = version, .compressed = compressed});
    writer.showFrame();
    auto bytes = writer.finish();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

class ImportTest : public ::testing::Test {
protected:
    // Must stay the first member: the two folders below take their paths from it when they are
    // initialised.
    testing::UserFolders folders;
    QDir program{folders.root() + "/program"};
    QDir delivered{folders.root() + "/program/NewTemplates"};

    // Makes the program folder as well, as the parent of the delivery folder.
    void SetUp() override { QDir().mkpath(delivered.path()); }
    void deliver(const QString& name, const QByteArray& bytes) { writeWholeFile(delivered.filePath(name), bytes); }
    QByteArray installed(const QString& name) { return readWholeFile(program.filePath(name), 1 << 24); }
};

// B.kova differs from A.kova in version, C.kova in compression, and D.kova is packed already, so
// A.kova is the one file that changes on its way.
TEST_F(ImportTest, PacksCompressedVersion6MoviesAndMovesTheRestUnchanged) {
    const QByteArray v6 = movieBytes(6, true);
    const QByteArray v7 = movieBytes(7, true);
    const QByteArray plain = movieBytes(6, false);
    const QByteArray container = packMovie(v6);
    deliver("A.kova", v6);
    deliver("B.kova", v7);
    deliver("C.kova", plain);
    deliver("D.kova", container);
    deliver("notes.txt", "text");
    writeWholeFile(program.filePath("A.kova"), "old");  // replaced without a question

    ImportNewTemplates(program.path());

    EXPECT_EQ(installed("A.kova"), container);
    EXPECT_EQ(installed("A.kova").size(), v6.size() + 5);
    EXPECT_EQ(*unpackContainer(installed("A.kova")), v6);
    EXPECT_EQ(installed("B.kova"), v7);
    EXPECT_EQ(installed("C.kova"), plain);
    EXPECT_EQ(installed("D.kova"), container);
    EXPECT_EQ(installed("notes.txt"), "text");
    EXPECT_TRUE(delivered.exists());
    // Hidden files are listed too, so a leftover under a dotted name would also fail the test.
    EXPECT_TRUE(delivered.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ImportTest, LeavesSpecialAndHiddenFilesAlone) {
    // Opening a FIFO to read waits for a writer, and /dev/zero has no end, so an import that read
    // either would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(delivered.filePath("x.kova")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", delivered.filePath("y.kova")));
    deliver(".hidden.kova", movieBytes(6, true));
    deliver("z.kova", movieBytes(6, true));

    ImportNewTemplates(program.path());  // must return: nothing waits on the FIFO

    EXPECT_TRUE(QFileInfo::exists(delivered.filePath("x.kova")));
    EXPECT_TRUE(QFileInfo(delivered.filePath("y.kova")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(delivered.filePath(".hidden.kova")));
    EXPECT_FALSE(QFileInfo::exists(program.filePath("x.kova")));
    EXPECT_FALSE(QFileInfo::exists(program.filePath("y.kova")));
    EXPECT_TRUE(isContainer(installed("z.kova")));
}

TEST_F(ImportTest, AFileThatCannotBeDeletedStopsTheImport) {
    const QByteArray v6 = movieBytes(6, true);
    deliver("1.kova", v6);
    deliver("2.kova", v6);
    deliver("3.kova", v6);
    // Reports failure for 2.kova and leaves it in place; the other files are really removed.
    auto removeAllBut2 = [](const QString& path) {
        return !path.endsWith("2.kova") && QFile::remove(path);
    };

    ImportNewTemplates(program.path(), removeAllBut2);

    // The copies made so far stay, unpacked; every later file stays delivered.
    EXPECT_EQ(installed("1.kova"), v6);
    // 2.kova ends up in both folders, because it is copied before its deletion is tried.
    EXPECT_EQ(installed("2.kova"), v6);
    EXPECT_FALSE(QFileInfo::exists(program.filePath("3.kova")));
    EXPECT_EQ(delivered.entryList(QDir::Files), QStringList({"2.kova", "3.kova"}));
}

TEST_F(ImportTest, NoDeliveryFolderIsNoFailure) {
    QDir(delivered).removeRecursively();
    ImportNewTemplates(program.path());
    EXPECT_FALSE(delivered.exists());
}

}  // namespace
}  // namespace tintara::app
