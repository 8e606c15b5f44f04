/*
 * Writes small TOML descriptions into throwaway folders, reads them with readTemplateSource, and
 * checks either the parsed template or the SourceError's file, line and wording. Sources are glued
 * together from a fixed head, part() and a body, so an expected line number can be counted from
 * the strings. The picture cases go one step further: they put an image file beside template.toml
 * and pass the result on to buildTemplateMovie. Changing the number of lines in the shared strings
 * shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "movie_builder.h"
#include "support/temp_folder.h"
#include "template_source.h"

namespace fs = std::filesystem;
using tintara::kovamake::readTemplateSource;
using tintara::kovamake::SourceError;

namespace {

// A source folder in a fresh temporary directory, removed afterwards.
class SourceFolder {
public:
    // The folder has to exist before the stream opens, since ofstream creates no directories. The
    // stream is a temporary, so it is flushed and closed at the end of its statement and a reader
    // sees the complete text.
    explicit SourceFolder(const std::string& toml) {
        path_ = tintara::testing::processTempFolder("kovamake-test-" + std::to_string(counter_++));
        fs::create_directories(path_);
        std::ofstream(path_ / "template.toml") << toml;
    }
    ~SourceFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    // Shared by the instances of one process, so a second folder gets a new name even while the
    // first still exists.
    static inline int counter_ = 0;
    fs::path path_;
};

const char* kHead = R"([movie]
width = 100
height = 50
)";

std::string part(const std::string& name, const std::string& body = "") {
    return "[[part]]\nname = \"" + name + "\"\n" + body;
}

struct BadSource {
    const char* what;
    std::string toml;
    // Zero means the line is not compared, as for a source without parts, where no line is to
    // blame.
    int line;
    const char* problem;
};

TEST(TemplateSource, ReportsFileLineAndProblem) {
    const BadSource cases[] = {
        {"missing image file", std::string(kHead) + part("A", "[[part.layer]]\nkind = \"image\"\nfile = \"nothere.png\"\nrect = [0, 0, 10, 10]\n"),
         8, "missing image file"},
        {"bad colour", std::string(kHead) + part("A", "[[part.layer]]\nkind = \"colour\"\nvariable = \"wall\"\ndefault = \"0xGG0000\"\nrect = [0, 0, 10, 10]\n"),
         9, "bad colour \"0xGG0000\""},
        {"short colour", std::string(kHead) + part("A", "[[part.layer]]\nkind = \"shape\"\ncolour = \"0xFF00\"\nrect = [0, 0, 10, 10]\n"),
         8, "bad colour"},
        {"unknown item kind", std::string(kHead) + part("A", "[[part.item]]\ncaption = \"Roof\"\ntarget = \"roof\"\nkind = \"color\"\n"),
         9, "unknown item kind \"color\""},
        {"duplicate part name", std::string(kHead) + part("Front") + part("Side") + part("Front"), 9,
         "duplicate part name \"Front\""},
        {"no part", std::string(kHead), 0, "one or more [[part]]"},
        {"syntax", std::string(kHead) + "[[part]\n", 4, ""},
        {"ampersand in a caption", std::string(kHead) + part("A", "[[part.item]]\ncaption = \"A&B\"\ntarget = \"x\"\nkind = \"colour\"\n"),
         6, "cannot contain \"&\""},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.what);
        SourceFolder folder(c.toml);
        try {
            readTemplateSource(folder.path());
            ADD_FAILURE() << "accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), folder.path() / "template.toml");
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << e.what();
            }
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("template.toml"), std::string::npos);
        }
    }
}

TEST(TemplateSource, MissingDescriptionIsAnError) {
    const fs::path nowhere = fs::temp_directory_path() / "kovamake-test-no-such-folder";
    EXPECT_THROW(readTemplateSource(nowhere), SourceError);
}

TEST(TemplateSource, ReadsItemsInOrderAndDefaultsTheCodeVersion) {
    SourceFolder folder(std::string(kHead) + "[variables]\ntitle = \"T\"\n" +
                        part("A", "size = \"200x100\"\n"
                                  "[[part.item]]\ncaption = \"Roof\"\ntarget = \"roof\"\nkind = \"Colour\"\n"
                                  "[[part.item]]\nkind = \"separator\"\n"
                                  "[[part.item]]\ncaption = \"Door\"\ntarget = \"2\"\nkind = \"GOTO|/Door\"\n"));
    const auto t = readTemplateSource(folder.path());
    ASSERT_EQ(t.parts.size(), 1u);
    EXPECT_EQ(t.parts[0].size, "200x100");
    ASSERT_EQ(t.parts[0].items.size(), 3u);
    EXPECT_EQ(t.parts[0].items[0].itemLine(), "Roof&roof&Colour");
    EXPECT_EQ(t.parts[0].items[1].itemLine(), "-");
    EXPECT_EQ(t.parts[0].items[2].itemLine(), "Door&2&GOTO|/Door");
    ASSERT_EQ(t.variables.size(), 2u);
    // The source names no code version, yet version 2 comes first, ahead of its own title. The
    // outer parentheses keep the comma between the template arguments from splitting the macro's.
    EXPECT_EQ(t.variables[0], (std::pair<std::string, std::string>("templatecodeversion", "2")));
    EXPECT_EQ(t.variables[1], (std::pair<std::string, std::string>("title", "T")));
}

// A real (small) JPEG whose frame header claims width x height.
QByteArray jpegClaiming(int width, int height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPG");
    // In a baseline frame header the marker, length and precision take five bytes, then come
    // height and width, high byte first. For 30000, which is 0x7530, the bytes are 0x75 and 0x30.
    // The pixel data stays 8 x 8.
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    bytes[sof + 5] = char(height >> 8), bytes[sof + 6] = char(height);
    bytes[sof + 7] = char(width >> 8), bytes[sof + 8] = char(width);
    return bytes;
}

TEST(TemplateCompiler, RefusesPicturesThePlayerWouldNotShow) {
    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        const char* problem;
    };
    QByteArray widePng;
    {
        QBuffer buffer(&widePng);
        buffer.open(QIODevice::WriteOnly);
        // A PNG header carries a checksum that a patched size would break, so this one really is
        // 16385 wide, one over the limit, and one pixel high.
        QImage(16385, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // 16000 x 16000 keeps both sides under 16384 but makes 256000000 pixels, so it reaches the
    // rule on the total. 30000 x 30000 breaks both rules and must be reported for its sides.
    const Case cases[] = {
        {"a JPEG of 30000 x 30000", "big.jpg", jpegClaiming(30000, 30000), "is 30000 x 30000 pixels; a picture may have at most 16384 pixels a side"},
        {"a PNG 16385 wide", "wide.png", widePng, "is 16385 x 1 pixels"},
        {"a JPEG over the pixel count", "many.jpg", jpegClaiming(16000, 16000), "64000000 pixels in all"},
        {"no picture", "text.png", QByteArray("plain text"), "is neither a PNG nor a JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceFolder folder(std::string(kHead) + part("A", std::string("[[part.layer]]\nkind = \"image\"\nfile = \"") +
                                                                c.file + "\"\nrect = [0, 0, 10, 10]\n"));
        std::ofstream(folder.path() / c.file, std::ios::binary).write(c.bytes.constData(), c.bytes.size());
        try {
            tintara::kovamake::buildTemplateMovie(readTemplateSource(folder.path()));
            ADD_FAILURE() << "compiled";
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), 6) << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
