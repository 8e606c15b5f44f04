// The main job from start to end on a sample template: open it, give its
// picture panel a picked bitmap and its worktop a colour, save the texture
// as a JPEG and as a bitmap, close.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/application.h"
#include "editing/image_editing.h"
#include "editing/main_window.h"
#include "editing/part_editor.h"
#include "imaging/image_info.h"
#include "movie/player.h"
#include "platform/player_widget.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

const QString kSampleTemplate = QStringLiteral(TINTARA_BINARY_DIR "/bin/KitchenWall.kova");
// Its picture slot and worktop at its declared 512 x 512 pixels.
const QRect kSlot(128, 96, 256, 192);
const QPoint kWorktop(256, 420);
// Its part list entries.
constexpr int kPanelPicture = 0;
constexpr int kWorktopColour = 1;

double psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += d * d;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A picked picture: left half green, right half blue.
QImage pickedPicture() {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x) picture.setPixelColor(x, y, QColor(0, 0, 220));
    return picture;
}

class TextureSaveTest : public ::testing::Test {
protected:
    tintara::testing::UserFolders folders;
    tintara::testing::FakePlatform platform;
    QString programFolder = folders.root() + "/program";
    QDir out{folders.root() + "/out"};
    QString picked = folders.root() + "/picked.bmp";
    const QColor worktop{200, 40, 10};
    std::unique_ptr<Application> app;

    void SetUp() override {
        QDir().mkpath(programFolder);
        QDir().mkpath(out.path());
        ASSERT_TRUE(QFile::copy(kSampleTemplate, programFolder + "/KitchenWall.kova")) << "build sample_templates";
        ASSERT_TRUE(pickedPicture().save(picked, "BMP"));
    }
    void start() {
        app.reset();
        platform.messages.clear();
        app = std::make_unique<Application>(platform, ProgramLocation{programFolder, "tintara3"}, QString());
        ASSERT_FALSE(app->start());
        window().show();
    }
    editing::MainWindow& window() { return app->window(); }
    movie::Player& player() { return window().mainPlayer().player(); }

    // Runs a part list entry as choosing it in the "Change..." menu does. (The
    // menu itself cannot be driven here: once a program of the test has ended,
    // no event loop of the process runs again.)
    void choosePart(int entry) { window().partEditor().actions().runItem(entry); }
    // The panel gets the picked file, the worktop the colour; the movie then
    // loads the picture and shows both.
    void editTemplate() {
        platform.openAnswer = picked;
        choosePart(kPanelPicture);
        platform.colourAnswer = worktop;
        choosePart(kWorktopColour);
        for (int i = 0; i < 3; ++i) player().advanceFrame();
    }
    void pressSaveAs(const QString& name) {
        platform.saveAnswer = out.filePath(name);
        window().firstRowButton(1)->click();
    }
    QStringList written() const { return out.entryList(QDir::Files); }
};

TEST_F(TextureSaveTest, SavedTexturesHoldTheEditedTemplateAtTheirSizes) {
    struct Case {
        const char* screen;
        QRect available;
        QSize displayed;
    };
    const Case cases[] = {
        {"large screen", {0, 0, 1280, 994}, {512, 512}},
        {"screen narrower than the declared size", {0, 0, 500, 500}, {256, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        platform.screen = platform.available = c.available;
        start();
        ASSERT_EQ(window().movieArea()->size(), c.displayed);
        editTemplate();
        ASSERT_TRUE(window().pictureChanged());
        ASSERT_TRUE(window().mainPlayer().getVariable("panelimage")->startsWith(app->workingImageBase()));

        pressSaveAs("out.JPG");
        EXPECT_FALSE(window().pictureChanged());
        imaging::CImageInfo info;
        ASSERT_TRUE(info.ReadImageInfo(out.filePath("out.JPG")));
        EXPECT_EQ(info.ImageType(), imaging::CImageInfo::Jpeg);
        const QImage jpeg = QImage(out.filePath("out.JPG")).convertToFormat(QImage::Format_RGB32);
        const QImage full = player().render({512, 512}).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(jpeg.size(), QSize(512, 512));
        EXPECT_GT(psnr(jpeg, full), 35.0);
        // The edits are in it: the picked picture's halves in the slot, the worktop colour.
        const int y = kSlot.center().y();
        EXPECT_TRUE(near(jpeg.pixelColor(kSlot.left() + kSlot.width() / 4, y), QColor(0, 200, 0), 24));
        EXPECT_TRUE(near(jpeg.pixelColor(kSlot.left() + kSlot.width() * 3 / 4, y), QColor(0, 0, 220), 24));
        EXPECT_TRUE(near(jpeg.pixelColor(kWorktop), worktop, 12));

        window().setPictureChanged(true);
        pressSaveAs("out.bmp");
        EXPECT_FALSE(window().pictureChanged());
        ASSERT_TRUE(info.ReadImageInfo(out.filePath("out.bmp")));
        EXPECT_EQ(info.ImageType(), imaging::CImageInfo::Bitmap);
        const QImage bitmap = QImage(out.filePath("out.bmp"), "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(bitmap.size(), c.displayed);
        EXPECT_EQ(bitmap, player().render(c.displayed).convertToFormat(QImage::Format_RGB32));
        const double scale = double(c.displayed.width()) / 512;
        EXPECT_EQ(bitmap.pixelColor(int(kWorktop.x() * scale), int(kWorktop.y() * scale)), worktop);

        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(window().close());  // nothing to ask
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(app->ended());
        for (const QString& name : written()) out.remove(name);
    }
}

TEST_F(TextureSaveTest, NothingIsWrittenWhenTheUserDeclines) {
    start();
    editTemplate();
    const QString existing = out.filePath("old.jpg");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    imaging::CImageInfo info;

    // The replace question answered No.
    platform.saveAnswer = existing;
    platform.answers = {MessageAnswer::No};
    EXPECT_FALSE(window().imageEditing().SaveTextureAs());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, existing + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(window().pictureChanged());

    // The dialog cancelled: no question, no file, the flag kept.
    platform.messages.clear();
    platform.saveAnswer.reset();
    EXPECT_FALSE(window().imageEditing().SaveTextureAs());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(window().pictureChanged());

    // Closing: Yes to saving, then the dialog cancelled or the replace question
    // answered No, keeps the program running.
    platform.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(window().close());
    platform.saveAnswer = existing;
    platform.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(window().close());
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(window().isVisible());
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text, "Do you want to save?");
    EXPECT_EQ(platform.messages[1].text, "Do you want to save?");
    EXPECT_EQ(platform.messages[2].text, existing + " already exists.\nDo you want to replace it?");

    EXPECT_EQ(written(), QStringList{"old.jpg"});
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    EXPECT_TRUE(window().pictureChanged());
}

}  // namespace
}  // namespace tintara::app
