/*
 * Checks the packed template format in memory and the step that unpacks a template file to a
 * working movie on disk. A container is a nine-byte header followed by the movie's bytes in
 * reverse order, without its four-byte signature, which unpacking puts back. The file tests keep
 * two outcomes apart: a readable file that is no container gives an empty path, while one that
 * cannot be read or is too large throws FileError.
 */
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/file_error.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "movie/swf/limits.h"
#include "movie/swf/writer.h"
#include "support/user_folders.h"

#include <sys/stat.h>

namespace tintara::app {
namespace {

QByteArray compressedMovie(std::uint8_t version) {
    movie::swf::MovieWriter writer({.version = version, .compressed = true});
    writer.showFrame();
    auto bytes = writer.finish();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray header() { return QByteArray(kContainerHeader, sizeof kContainerHeader); }

TEST(TemplateContainer, PackedMovieUnpacksByteForByte) {
    QByteArray movie = compressedMovie(6);
    // Only the leading header and signature are special, also when they come again inside.
    QByteArray tricky = movie + header() + QByteArray(kPackableSignature, 4) + header();
    for (const QByteArray& m : {movie, tricky}) {
        QByteArray container = packMovie(m);
        // Four signature bytes go and nine header bytes come: a movie of 100 bytes packs into 105.
        EXPECT_EQ(container.size(), m.size() + 5);
        EXPECT_TRUE(container.startsWith(header()));
        // The movie's byte 4, the first after the signature, ends up last; its final byte lands at
        // index 9, right behind the header.
        EXPECT_EQ(container.back(), m[4]);  // the movie's last bytes come first, its length field last
        EXPECT_EQ(container[9], m.back());
        ASSERT_TRUE(unpackContainer(container));
        EXPECT_EQ(*unpackContainer(container), m);
    }
}

TEST(TemplateContainer, OnlyTheFullHeaderMakesAContainer) {
    QByteArray movie = compressedMovie(6);
    // Nothing, a header one byte short, a bare movie and nine bytes that differ from the header
    // are all turned down.
    for (const QByteArray& bytes : {QByteArray(), header().left(8), movie, QByteArray("KOVA\xff\x0c\x00\x00\x01", 9)})
        EXPECT_FALSE(unpackContainer(bytes)) << bytes.toHex().toStdString();
    // A header with no body is still a container and unpacks to the bare signature.
    EXPECT_EQ(*unpackContainer(header()), QByteArray(kPackableSignature, 4));
}

class UnpackTemplateTest : public ::testing::Test {
protected:
    testing::UserFolders folders;
    QString templatePath(const char* name) { return QDir(folders.root()).filePath(QString::fromLatin1(name)); }
};

TEST_F(UnpackTemplateTest, WritesTheWorkingMovieOrNothing) {
    QByteArray movie = compressedMovie(6);
    QString container = templatePath("Sofa.kova");
    writeWholeFile(container, packMovie(movie));
    QString working = UnpackTemplate(container);
    EXPECT_EQ(working, TempFolder() + "TempSWFFile.swf");
    EXPECT_EQ(readWholeFile(working, 1 << 20), movie);
    // Removed so that the existence check below can show that the unpacked movie was not written
    // again.
    QFile::remove(working);

    QString raw = templatePath("Raw.kova");
    writeWholeFile(raw, movie);
    EXPECT_EQ(UnpackTemplate(raw), QString());
    EXPECT_FALSE(QFileInfo::exists(working));
}

TEST_F(UnpackTemplateTest, UnreadableTemplatesFailWithoutBlocking) {
    QString fifo = templatePath("Fifo.kova");
    // A plain open of a FIFO for reading waits until a writer comes, and none does here, so the
    // test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(UnpackTemplate(fifo), FileError);
    QString link = templatePath("Device.kova");
    // /dev/zero never reaches an end, so reading it to the end would not return.
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    EXPECT_THROW(UnpackTemplate(link), FileError);
    EXPECT_THROW(UnpackTemplate(templatePath("Missing.kova")), FileError);
    QDir().mkpath(templatePath("Folder.kova"));
    EXPECT_THROW(UnpackTemplate(templatePath("Folder.kova")), FileError);
}

TEST_F(UnpackTemplateTest, RefusesAFileOverTheSizeLimitBeforeReadingIt) {
    QString big = templatePath("Big.kova");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header());
    // One byte over the limit; growing the file by resize avoids writing that much data.
    ASSERT_TRUE(file.resize(qint64(movie::limits::kMaxContainerBytes) + 1));  // sparse
    file.close();
    EXPECT_THROW(UnpackTemplate(big), FileError);
}

}  // namespace
}  // namespace tintara::app
