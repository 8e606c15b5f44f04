/*
 * Checks the helpers that make the private working folder, write the effects movie into it, and
 * name and delete working images. The tests work on real files and look at modes, ownership and
 * contents afterwards. A fresh fixture is built for each test, and TempFolder() must then lie
 * under the cache path its UserFolders object reports. File paths are made by appending to
 * TempFolder(), which relies on its trailing separator.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "app/file_error.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "effects/effects_movie_bytes.h"
#include "support/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tintara::app {
namespace {

class WorkingFilesTest : public ::testing::Test {
protected:
    testing::UserFolders folders;
    QString workPath() const {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("work");
    }
};

TEST_F(WorkingFilesTest, WorkingFolderIsPrivateAndEndsInTheSeparator) {
    QString folder = TempFolder();
    EXPECT_TRUE(folder.endsWith(QDir::separator()));
    EXPECT_TRUE(folder.startsWith(folders.cache()));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A loosened folder of ours is made private again.
    chmod(QFile::encodeName(folder).constData(), 0755);
    TempFolder();
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(WorkingFilesTest, RefusesALinkOrAFolderOfSomeoneElse) {
    QString work = workPath();
    // Only the parent is made, because the link must take the name "work" itself. Its target is a
    // real folder, so a check that followed links would accept it.
    QDir().mkpath(QFileInfo(work).path());
    QString elsewhere = folders.root() + "/elsewhere";
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, work));
    EXPECT_THROW(TempFolder(), FileError);
    QFile::remove(work);

    // Giving a folder to another user needs root, so other runs stop here, with the link check
    // already done.
    if (geteuid() != 0) GTEST_SKIP() << "needs to give the folder away";
    QDir().mkpath(work);
    ASSERT_EQ(chown(QFile::encodeName(work).constData(), 65534, 65534), 0);
    EXPECT_THROW(TempFolder(), FileError);
}

TEST_F(WorkingFilesTest, EffectsMovieIsWrittenWhole) {
    QString path = TempFolder() + "KOVAEffects.swf";
    writeWholeFile(path, "stale and longer than nothing");
    WriteEffectsMovie();
    const auto& bytes = effects::effectsMovieBytes();
    EXPECT_EQ(readWholeFile(path, 1 << 20),
              QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

TEST_F(WorkingFilesTest, DeletesExactlyTheWorkingImages) {
    QDir work(TempFolder());
    const QStringList gone = {"KovaImport123.jpg", "KovaImportabc.jpg", "KovaImport 9x.jpg"};
    // Near misses: two or four characters instead of three, another letter case, another
    // extension, a letter in front.
    const QStringList kept = {"KovaImport12.jpg",  "KovaImport1234.jpg", "kovaimport123.jpg",
                              "KovaImport123.jpeg", "KovaImport123.JPG",  "XKovaImport123.jpg",
                              "KOVAEffects.swf"};
    for (const QString& name : gone + kept) writeWholeFile(work.filePath(name), "x");

    DeleteWorkingImages(TempFolder() + "KovaImport");

    QStringList left = work.entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(left.begin(), left.end()), QSet<QString>(kept.begin(), kept.end()));
}

TEST_F(WorkingFilesTest, NamesDrawThreeDigitsAndAvoidTakenOnes) {
    // 400 draws give 1200 digits, so with even draws a missing digit is practically impossible.
    QSet<QChar> seen;
    for (int i = 0; i < 400; ++i) {
        QString digits = randomDigits();
        ASSERT_EQ(digits.size(), 3);
        for (QChar c : digits) {
            ASSERT_TRUE(c.isDigit());
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 10);

    QString base = TempFolder() + "KovaImport";
    for (int i = 0; i < 50; ++i) {
        QString path = newWorkingImagePath(base);
        ASSERT_FALSE(QFileInfo::exists(path));
        // Writing the file takes the name, so later rounds must avoid it. Fifty unchecked even
        // draws from 1000 names would repeat one in about seven runs of ten.
        writeWholeFile(path, "x");
    }
}

}  // namespace
}  // namespace tintara::app
