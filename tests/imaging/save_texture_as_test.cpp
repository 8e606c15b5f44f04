/*
 * Drives SaveTextureAs from the chosen path to the file on disk, with doubles in place of the
 * dialogs and the texture. The fixture's saveAs sets the path the save dialog will answer and runs
 * the save; the tests then look at the file, the messages shown and the texture's changed flag.
 * Success clears that flag, while a cancelled, refused or failed save keeps it. The doubles gather
 * state during a test, so message counts cover the saves made so far.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "imaging/image_fixtures.h"
#include "imaging/image_info.h"
#include "imaging/save_texture_as.h"
#include "imaging/texture_source.h"
#include "support/failure_lines.h"
#include "support/platform_doubles.h"

namespace tintara::imaging {
namespace {

using namespace tintara::testing;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// A picture that shows any scaling or shift: colour from the position relative to the size.
QImage pattern(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // At 120 x 80 the last pixel is red 255 * 119 / 120 = 252 and green 255 * 79 / 80 = 251; at 60
    // x 40 it is 250 and 248.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(255 * x / size.width(), 255 * y / size.height(), 90));
    return image;
}

// Shown and declared sizes differ, so a saved file's size tells which picture was used. renders
// logs the sizes asked for and stays empty when only the shown picture was taken.
class FakeTexture : public TextureSource {
public:
    QSize displayed{60, 40};
    QSize declared{120, 80};
    bool changed = true;
    std::vector<QSize> renders;

    QImage displayedPicture() override { return pattern(displayed); }
    QImage renderedPicture(QSize size) override {
        renders.push_back(size);
        return pattern(size);
    }
    QSize declaredSize() const override { return declared; }
    void clearPictureChanged() override { changed = false; }
};

struct SaveAsFixture : ::testing::Test {
    QTemporaryDir dir;
    FakePlatform platform;
    FakeTexture texture;

    bool saveAs(const QString& name) {
        platform.saveAnswer = dir.filePath(name);
        return SaveTextureAs(platform, nullptr, texture);
    }
};

TEST_F(SaveAsFixture, FormatFollowsTheNameOfThePath) {
    struct Case { const char* name; int type; QSize size; };
    // The ending decides, in upper or lower case: jpg counts even without a dot, but jpeg only
    // with one, so outjpg is a JPEG and outjpeg a bitmap. Names with none of the known endings,
    // .gif included, become bitmaps at the shown size.
    const Case cases[] = {
        {"out.JPG", CImageInfo::Jpeg, {120, 80}},    {"out.jPg", CImageInfo::Jpeg, {120, 80}},
        {"outjpg", CImageInfo::Jpeg, {120, 80}},     {"out.bmp", CImageInfo::Bitmap, {60, 40}},
        {"photo.jpeg", CImageInfo::Jpeg, {120, 80}}, {"photo.JPEG", CImageInfo::Jpeg, {120, 80}},
        {"photo.Jpe", CImageInfo::Jpeg, {120, 80}},  {"photo.jFIF", CImageInfo::Jpeg, {120, 80}},
        {"cushion.png", CImageInfo::Png, {120, 80}}, {"cushion.PNG", CImageInfo::Png, {120, 80}},
        {"out", CImageInfo::Bitmap, {60, 40}},       {"out.gif", CImageInfo::Bitmap, {60, 40}},
        {"out.jpeg.old", CImageInfo::Bitmap, {60, 40}}, {"outjpeg", CImageInfo::Bitmap, {60, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texture.changed = true;
        ASSERT_TRUE(saveAs(QString::fromLatin1(c.name)));
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        CImageInfo info;
        ASSERT_TRUE(info.ReadImageInfo(path));
        EXPECT_EQ(info.ImageType(), c.type);
        EXPECT_EQ(QSize(info.Width(), info.Height()), c.size);
        EXPECT_FALSE(texture.changed);
        // On a file system that ignores case, photo.jpeg and photo.JPEG are one file, and a
        // leftover would bring up the question about replacing it.
        QFile::remove(path);
    }
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_FALSE(platform.fileRequests.empty());
    // PNG is not offered here, though a path ending in .png is honoured.
    EXPECT_EQ(platform.fileRequests[0].filter, QStringLiteral("JPEG Files (*.JPG) (*.[jJ][pP][gG]);;Bitmap Files (*.bmp) (*.[bB][mM][pP])"));
    EXPECT_EQ(platform.fileRequests[0].defaultSuffix, QStringLiteral("jpg"));
}

TEST_F(SaveAsFixture, BitmapHoldsExactlyTheShownPixelsIn24Bits) {
    ASSERT_TRUE(saveAs("out.bmp"));
    const QByteArray bytes = readFile(dir.filePath("out.bmp"));
    ASSERT_GT(bytes.size(), 30);
    // Byte 28 is the low byte of the bits per pixel: 14 bytes of file header plus offset 14 in the
    // info header. The size check above keeps the index in range.
    EXPECT_EQ(int(bytes[28]), 24);
    const QImage back(dir.filePath("out.bmp"), "BMP");
    // The pattern has an alpha format and the file does not, and QImage equality compares formats,
    // so both are converted first.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), pattern({60, 40}).convertToFormat(QImage::Format_RGB32));
}

TEST_F(SaveAsFixture, JpegIsRenderedAtTheDeclaredSize) {
    ASSERT_TRUE(saveAs("out.jpg"));
    EXPECT_EQ(texture.renders, std::vector<QSize>{QSize(120, 80)});
    const QImage back(dir.filePath("out.jpg"), "JPG");
    // This pixel was rendered as red 252 and green 251; the bound of 235 leaves room for JPEG
    // loss.
    const QColor corner = back.pixelColor(119, 79);
    EXPECT_GT(corner.red(), 235);
    EXPECT_GT(corner.green(), 235);

    texture.declared = {0, 0};  // the template never declared a size
    texture.renders.clear();
    ASSERT_TRUE(saveAs("shown.jpg"));
    // A declared size of 0 x 0 falls back to the shown picture, without asking for a render.
    EXPECT_TRUE(texture.renders.empty());
    EXPECT_EQ(QImage(dir.filePath("shown.jpg")).size(), QSize(60, 40));
}

TEST_F(SaveAsFixture, CancelWritesNothingAndKeepsTheFlag) {
    // An empty answer stands for a cancelled file dialog.
    platform.saveAnswer.reset();
    EXPECT_FALSE(SaveTextureAs(platform, nullptr, texture));
    EXPECT_TRUE(texture.changed);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveAsFixture, AnExistingFileIsReplacedOnlyOnYes) {
    const QString path = dir.filePath("out.jpg");
    ASSERT_TRUE(writeFile(path, "keep me"));
    EXPECT_FALSE(saveAs("out.jpg"));  // the double answers No
    EXPECT_EQ(readFile(path), QByteArray("keep me"));
    EXPECT_TRUE(texture.changed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, path + QStringLiteral(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);

    // Queued for the next question, so the same save now goes through.
    platform.answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(saveAs("out.jpg"));
    EXPECT_EQ(QImage(path).size(), QSize(120, 80));
    EXPECT_FALSE(texture.changed);
}

TEST_F(SaveAsFixture, FailuresSayAnErrorOccurredWithTheCauseOnStandardErrorAndKeepTheFlag) {
    texture.declared = {9000, 100};  // over the saved-picture limit
    QStringList failures = failureLinesOf([&] { EXPECT_FALSE(saveAs("huge.jpg")); });
    EXPECT_EQ(failures, QStringList(QStringLiteral("saving the texture as JPEG ") + dir.filePath("huge.jpg") +
                                    QStringLiteral(": the picture of 9000 x 100 pixels is over the limit of 8192 a side")));
    // The size is checked before anything is rendered or a file is created.
    EXPECT_TRUE(texture.renders.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath("huge.jpg")));
    struct Case { const char* name; const char* operation; };
    const Case cases[] = {
        {"missing/folder/out.bmp", "saving the texture as bitmap "},
        {"missing/folder/out.jpg", "saving the texture as JPEG "},
        {"missing/folder/out.png", "saving the texture as PNG "},
    };
    texture.declared = {120, 80};
    for (const Case& c : cases) {
        failures = failureLinesOf([&] { EXPECT_FALSE(saveAs(QString::fromLatin1(c.name))); });
        ASSERT_EQ(failures.size(), 1) << c.name;
        const QString start = QLatin1String(c.operation) + dir.filePath(QString::fromLatin1(c.name)) + QStringLiteral(": ");
        // The text after the prefix is left open, since it depends on the cause; it only has to be
        // there.
        EXPECT_TRUE(failures[0].startsWith(start) && failures[0].size() > start.size()) << failures[0].toStdString();
    }
    EXPECT_TRUE(texture.changed);
    // One message for the oversized JPEG and one for each of the three missing folders.
    ASSERT_EQ(platform.messages.size(), 4u);
    for (const auto& m : platform.messages) {
        EXPECT_EQ(m.text, QStringLiteral("An error has occurred!"));
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
    // Also shows that the earlier failures do not stop a later save.
    EXPECT_TRUE(saveAs("shown.bmp")) << "a bitmap is written at the shown size";
}

}  // namespace
}  // namespace tintara::imaging
