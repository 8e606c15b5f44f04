/*
 * Runs the picture import against a fake platform and a fake main window, and checks what reaches
 * the movie. A picture comes from a picked file, a plain colour or a finished gradient image; the
 * import writes it as a JPEG to a path the host hands out and then passes that path on as the
 * value of a movie variable. The tests read back the recorded variables, the changed flag, the
 * messages and the lines on standard error, and open the written file to check its size or
 * colours.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "imaging/image_fixtures.h"
#include "imaging/image_import.h"
#include "imaging/import_host.h"
#include "support/failure_lines.h"
#include "support/platform_doubles.h"

namespace tintara::imaging {
namespace {

using namespace tintara::testing;
using platform::MessageIcon;

// The main window as the import sees it; working names count up in a folder.
class FakeImportHost : public ImportHost {
public:
    explicit FakeImportHost(QString folder) : folder_(std::move(folder)) {}

    // Name and value pairs in the order they were sent; a repeated name adds an entry instead of
    // replacing the earlier one, so the size counts the pictures sent.
    std::vector<std::pair<QString, QString>> variables;
    bool pictureChanged = false;
    // Left empty, it stands for a cancelled colour dialog.
    std::optional<QColor> colourAnswer;
    std::vector<QColor> colourRequests;

    void setMovieVariable(const QString& name, const QString& value) override { variables.emplace_back(name, value); }
    void setPictureChanged() override { pictureChanged = true; }
    std::optional<QColor> chooseColour(const QColor& initial) override {
        colourRequests.push_back(initial);
        return colourAnswer;
    }
    QString newWorkingImagePath() override {
        // The number is raised before use and padded with zeros to three digits, so the first path
        // ends in KovaImport001.jpg. Only a name is made here: neither the folder nor the file is
        // created.
        return folder_ + QStringLiteral("/KovaImport%1.jpg").arg(++count_, 3, 10, QChar(u'0'));
    }

private:
    QString folder_;
    int count_ = 0;
};

struct ImportFixture : ::testing::Test {
    // Declaration order matters: the host takes its folder from dir, and the import is built on
    // the platform and the host. The folder is also destroyed last, after the objects that use it.
    QTemporaryDir dir;
    FakePlatform platform;
    FakeImportHost host{dir.filePath("work")};
    ImageImport import{platform, nullptr, host};

    // filePath() only composes a path, and the import does not make the working folder itself, so
    // it has to exist before a test sends a picture.
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath("work")); }

    // Writes the file beside the working folder and makes it the answer of the open dialog. The
    // answer stays set, so later imports in the same test pick the same file. EXPECT is used
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    QString picked(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeFile(path, bytes));
        platform.openAnswer = path;
        return path;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : platform.messages) texts << m.text;
        return texts;
    }
};

// Colours vary with position: red runs from 40 to 239 and starts again when x * 3 passes 200, so x
// = 67 gives 201 % 200 + 40 = 41.
QImage photo(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(40 + x * 3 % 200, 60 + y * 2 % 180, 120));
    return image;
}

QImage filled(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 30));
    return image;
}

TEST_F(ImportFixture, PickedFilesAreJudgedByContent) {
    const QByteArray jpeg = encoded(photo(200, 150), "JPG");
    const QByteArray bigGif = twoColourGif(16, 16, qRgb(255, 0, 0), qRgb(0, 0, 255), std::vector<int>(256, 1));
    const QByteArray bmp = encoded(photo(33, 7), "BMP");
    const QByteArray gif = twoColourGif(3, 2, qRgb(255, 0, 0), qRgb(0, 0, 255), {0, 1, 0, 1, 1, 0});
    struct Case {
        const char* what;
        const char* name;
        QByteArray bytes;
        QSize sent;           // the working JPEG's size; empty: nothing sent
        const char* message;  // "" for none
        // Whether the picture counts as changed. It does once the content is of a supported kind,
        // even if loading then fails; a PNG or text leaves it false.
        bool changed;
    };
    // The wide bitmap is complete, since 70000 x 3 = 210000 bytes need no padding, so it fails for
    // its width and not for lost data. The 8000 x 8000 one has a 54-byte header and 46 bytes of
    // pixels where 192000000 would be needed. For JPEGs the limit lies between the last two cases:
    // a side of 16384 passes and 16385 does not.
    const Case cases[] = {
        {"a JPEG named .gif", "photo.gif", jpeg, {200, 150}, "", true},
        {"a bitmap", "photo.bmp", bmp, {33, 7}, "", true},
        {"a GIF named .jpg", "photo.jpg", gif, {3, 2}, "", true},
        {"a PNG", "photo.png", encoded(photo(5, 5), "PNG"), {}, "This is not supported format!", false},
        {"text", "notes.jpg", "hello", {}, "This is not supported format!", false},
        {"a cut-off JPEG", "cut.jpg", jpeg.left(jpeg.size() * 3 / 4), {}, "An error has occurred!", true},
        {"a cut-off bitmap", "cut.bmp", bmp.left(bmp.size() - 40), {}, "An error has occurred!", true},
        {"a cut-off GIF", "cut.gif", bigGif.left(bigGif.size() / 2), {}, "An error has occurred!", true},
        {"a bitmap claiming 8000 x 8000 in 100 bytes", "lie.bmp", bitmapHeader(8000, 8000, 24) + QByteArray(46, 'x'),
         {}, "An error has occurred!", true},
        {"a bitmap over the side limit", "wide.bmp", bitmapHeader(70000, 1, 24, 210000) + QByteArray(210000, 0),
         {}, "An error has occurred!", true},
        {"a JPEG header alone", "head.jpg", jpegHeader(0xC0, 100, 100), {}, "An error has occurred!", true},
        {"a JPEG at the side limit", "long.jpg", encoded(filled(16384, 2), "JPG"), {16384, 2}, "", true},
        {"a JPEG over the side limit", "longer.jpg", encoded(filled(16385, 2), "JPG"), {}, "An error has occurred!",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One host and platform serve the whole table, so the records of the previous case are
        // cleared first. The host's counter runs on, which gives each picture sent its own file.
        host.variables.clear();
        host.pictureChanged = false;
        platform.messages.clear();
        const QString path = picked(c.name, c.bytes);
        const QStringList failures = failureLinesOf([&] { import.ChangeItemImage(QStringLiteral("_root.picture")); });
        EXPECT_EQ(host.pictureChanged, c.changed);
        // Only the fixed error message has its cause on standard error.
        const bool error = QLatin1String(c.message) == QLatin1String("An error has occurred!");
        ASSERT_EQ(failures.size(), error ? 1 : 0) << failures.join("; ").toStdString();
        if (error) {
            // The line must name the file and go on after the colon. The cause itself is left
            // open, as it differs from case to case.
            const QString start = QStringLiteral("loading the picture ") + path + QStringLiteral(": ");
            EXPECT_TRUE(failures[0].startsWith(start) && failures[0].size() > start.size()) << failures[0].toStdString();
        }
        if (*c.message) {
            EXPECT_EQ(messageTexts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(platform.messages.back().icon, MessageIcon::Critical);
        } else {
            EXPECT_TRUE(platform.messages.empty()) << messageTexts().join("; ").toStdString();
        }
        // A case written with {} has a default QSize, which is -1 x -1 and counts as empty.
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(host.variables.empty());
            continue;
        }
        ASSERT_EQ(host.variables.size(), 1u);
        EXPECT_EQ(host.variables[0].first, QStringLiteral("_root.picture"));
        QImage sent(host.variables[0].second, "JPG");
        EXPECT_EQ(sent.size(), c.sent);
    }
}

TEST_F(ImportFixture, GifColoursReachTheWorkingJpeg) {
    picked("two.gif", twoColourGif(16, 16, qRgb(255, 0, 0), qRgb(0, 0, 255), std::vector<int>(256, 1)));
    import.ChangeItemImage(QStringLiteral("p"));
    ASSERT_EQ(host.variables.size(), 1u);
    // All indices are 1, the blue entry, so a swapped colour table would give red. The bounds are
    // loose because JPEG does not keep colours exactly.
    const QRgb pixel = QImage(host.variables[0].second).pixel(8, 8);
    EXPECT_LT(qRed(pixel), 30);
    EXPECT_GT(qBlue(pixel), 220);
}

TEST_F(ImportFixture, DialogAsksForImagesAndCancelChangesNothing) {
    import.ChangeItemImage(QStringLiteral("p"));
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].defaultSuffix, QStringLiteral("jpg"));
    // In each filter the first brackets belong to the name shown and the last hold the patterns.
    // Those spell out both cases of a letter, so PHOTO.JPG matches where file names are
    // case-sensitive too.
    EXPECT_TRUE(platform.fileRequests[0].filter.startsWith(
        QStringLiteral("JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF) (*.[jJ][pP][gG] *.[jJ][pP][eE][gG]")));
    EXPECT_TRUE(platform.fileRequests[0].filter.contains(
        QStringLiteral(";;Bitmap Files (*.bmp) (*.[bB][mM][pP]);;GIF Files (*.GIF) (*.[gG][iI][fF])")));
    EXPECT_TRUE(host.variables.empty());
    EXPECT_FALSE(host.pictureChanged);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ImportFixture, PickingTwiceSendsTwoFiles) {
    picked("photo.jpg", encoded(photo(8, 8), "JPG"));
    import.ChangeItemImage(QStringLiteral("p"));
    import.ChangeItemImage(QStringLiteral("p"));
    ASSERT_EQ(host.variables.size(), 2u);
    EXPECT_NE(host.variables[0].second, host.variables[1].second);
    // The first file must survive the second import, since the movie was given its path.
    EXPECT_TRUE(QFile::exists(host.variables[0].second));
    EXPECT_TRUE(QFile::exists(host.variables[1].second));
}

TEST_F(ImportFixture, PlainColourSendsA256SquareOfTheColour) {
    import.SendPlainColour(QStringLiteral("p"));  // cancelled
    EXPECT_TRUE(host.variables.empty());
    EXPECT_FALSE(host.pictureChanged);
    ASSERT_EQ(host.colourRequests.size(), 1u);
    EXPECT_EQ(host.colourRequests[0], QColor(0, 0, 0));

    // The first call had no colour to return and so sent nothing; from here the dialog answers
    // with one.
    host.colourAnswer = QColor(10, 200, 90);
    import.SendPlainColour(QStringLiteral("p"));
    ASSERT_EQ(host.variables.size(), 1u);
    EXPECT_TRUE(host.pictureChanged);
    const QImage sent(host.variables[0].second, "JPG");
    ASSERT_EQ(sent.size(), QSize(256, 256));
    for (QPoint at : {QPoint(0, 0), QPoint(255, 255), QPoint(128, 40)}) {
        const QColor c = sent.pixelColor(at);
        EXPECT_NEAR(c.red(), 10, 3);
        EXPECT_NEAR(c.green(), 200, 3);
        EXPECT_NEAR(c.blue(), 90, 3);
    }
}

TEST_F(ImportFixture, GradientPictureIsSentAndAnEmptyOneReported) {
    import.SendGradientImage(QStringLiteral("g"), photo(64, 48));
    ASSERT_EQ(host.variables.size(), 1u);
    EXPECT_EQ(QImage(host.variables[0].second).size(), QSize(64, 48));
    EXPECT_TRUE(host.pictureChanged);

    // The first send set the flag, so it is cleared to show that a null image leaves it alone,
    // unlike a picked file that fails to load.
    host.pictureChanged = false;
    import.SendGradientImage(QStringLiteral("g"), QImage());
    EXPECT_EQ(host.variables.size(), 1u);
    EXPECT_FALSE(host.pictureChanged);
    EXPECT_EQ(messageTexts(), QStringList{"An error has occurred!"});
}

// Does without the fixture, whose SetUp would make the working folder. The photo itself lies in a
// folder that exists and is read without trouble, so the failure comes only when the JPEG is
// written: the picture is already marked as changed, but no variable is sent.
TEST(ImageImport, UnwritableWorkingFolderIsReported) {
    QTemporaryDir dir;
    FakePlatform platform;
    FakeImportHost host(dir.filePath("missing"));  // never made
    ImageImport import(platform, nullptr, host);
    const QString path = dir.filePath("photo.jpg");
    ASSERT_TRUE(writeFile(path, encoded(photo(8, 8), "JPG")));
    platform.openAnswer = path;
    const QStringList failures = failureLinesOf([&] { import.ChangeItemImage(QStringLiteral("p")); });
    EXPECT_TRUE(host.variables.empty());
    EXPECT_TRUE(host.pictureChanged);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("An error has occurred!"));
    EXPECT_EQ(failures, QStringList(QStringLiteral("writing the working picture ") + dir.filePath("missing") +
                                    QStringLiteral("/KovaImport001.jpg: No such file or directory")));
}

}  // namespace
}  // namespace tintara::imaging
