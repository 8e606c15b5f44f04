// The main window's image parts and Save As, with the real import and writer:
// which picture an image part gets in each mode, and the Save As button.
#include "editing_fixture.h"

#include <QDir>
#include <QImage>

#include "editing/image_editing.h"
#include "imaging/image_info.h"

namespace tintara::editing::testing {
namespace {

// Runs an image part and the Save As button through the real import and picture writer, with the
// platform double answering the file and colour dialogs. The part's mode decides whether its
// picture comes from a file, the gradient or a plain colour; the import writes it as a working
// JPEG and the movie's variable receives the path. The tests read that path back and load the
// picture from disk. The window's changed flag is followed too: an import sets it, a finished save
// clears it, and a failed import or a cancelled save leaves it as it was.
class ImageEditingTest : public EditingTest {
protected:
    int names = 0;

    ImageEditingTest() {
        // The counter is padded to three digits, so the first name is KovaImport001.jpg. It also
        // tells a test how many working images were asked for.
        window.imageEditing().setWorkingImagePaths(
            [this] { return work.filePath(QStringLiteral("KovaImport%1.jpg").arg(++names, 3, 10, QLatin1Char('0'))); });
        send("clearitems");
        send("additem", "Panel Picture&panelimage&file");
    }
    // The picture the part's variable points at, and that it is a working JPEG.
    QImage partPicture() {
        // Each failed check returns a null image, whose size of 0 x 0 then fails the caller's size
        // comparison.
        const std::optional<QString> path = variable("panelimage");
        if (!path || !path->startsWith(work.path())) return {};
        imaging::CImageInfo info;
        if (!info.ReadImageInfo(*path) || info.ImageType() != imaging::CImageInfo::Jpeg) return {};
        return QImage(*path).convertToFormat(QImage::Format_RGB32);
    }
};

// JPEG is lossy, so a plain colour may come back slightly off; 3 per channel is allowed.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

TEST_F(ImageEditingTest, AnImagePartGetsTheFileTheGradientOrAPlainColourByMode) {
    ASSERT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Stop())));
    const QString picked = work.filePath("picked.gif");  // a bitmap named .gif: the content decides
    QImage file(40, 20, QImage::Format_RGB32);
    file.fill(QColor(0, 160, 0));
    ASSERT_TRUE(file.save(picked, "BMP"));
    QImage gradient(30, 30, QImage::Format_RGB32);
    gradient.fill(QColor(0, 0, 200));
    window.imageEditing().setGradientPicture([&] { return gradient; });
    // Both dialog answers are ready from the start, so only the mode decides which source is used.
    platform.openAnswer = picked;
    platform.colourAnswer = QColor(200, 40, 10);

    bool gradientShown = false;
    // Captures the local flag by reference, so each case can switch the gradient dialog on or off
    // without setting the hook again.
    editor().modes().gradientVisible = [&] { return gradientShown; };
    struct Case {
        const char* mode;
        bool plain, gradient;
        QSize size;
        QColor colour;
    };
    // The three sources differ in both size and colour, so a picture from the wrong one cannot
    // pass. The last case turns both modes on and shows that plain colour wins over the gradient.
    const Case cases[] = {
        {"normal", false, false, {40, 20}, QColor(0, 160, 0)},
        {"gradient dialog shown", false, true, {30, 30}, QColor(0, 0, 200)},
        {"plain colour", true, true, {256, 256}, QColor(200, 40, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared for each case, or the flag set by the first import would hide a later one that
        // fails to set it.
        window.setPictureChanged(false);
        editor().modes().plainColour = c.plain;
        gradientShown = c.gradient;
        editor().actions().runItem(0);
        const QImage part = partPicture();
        ASSERT_EQ(part.size(), c.size);
        EXPECT_TRUE(near(part.pixelColor(c.size.width() / 2, c.size.height() / 2), c.colour))
            << part.pixelColor(c.size.width() / 2, c.size.height() / 2).name().toStdString();
        EXPECT_TRUE(window.pictureChanged());
    }
    EXPECT_EQ(names, 3);  // a working image each
    EXPECT_TRUE(platform.messages.empty());
    // The plain colour went through the colour chooser, which starts at black.
    ASSERT_EQ(platform.colourDialogStarts.size(), 1u);
    EXPECT_EQ(platform.colourDialogStarts[0], QColor(0, 0, 0));
}

TEST_F(ImageEditingTest, WithoutAWorkingImageNameTheImportFailsAndTheMovieKeepsItsPicture) {
    ASSERT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Stop())));
    // An empty function, so the import has no name to write its working image under.
    window.imageEditing().setWorkingImagePaths({});
    // Plain colour needs no picked file, which leaves the missing name as the cause of the
    // failure.
    editor().modes().plainColour = true;
    platform.colourAnswer = QColor(10, 20, 30);
    editor().actions().runItem(0);
    EXPECT_EQ(variable("panelimage"), std::nullopt);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "An error has occurred!");
    EXPECT_FALSE(window.pictureChanged());
    // No half-made JPEG may be left in the folder either.
    EXPECT_EQ(QDir(work.path()).entryList({"*.jpg"}, QDir::Files), QStringList());
}

TEST_F(ImageEditingTest, SaveAsButtonSavesTheMovieAreaAndClearsTheFlag) {
    // A movie of one colour, declared at 200 x 100 pixels.
    ASSERT_TRUE(play(tintara::testing::shapeMovie(
        movie::swf::rectangleShape({0, 4000, 0, 2000}, {30, 90, 160, 255}),
        {.version = 6, .stage = {0, 4000, 0, 2000}, .frameRate = 12})));
    // The stage is 4000 x 2000 twips, and at 20 twips a pixel that is the 200 x 100 given here.
    send("setsize", "200x100");
    window.setPictureChanged(true);
    QPushButton* saveAs = window.firstRowButton(1);
    ASSERT_TRUE(saveAs->isEnabled());

    platform.saveAnswer.reset();  // cancelled: nothing written, the flag stays
    saveAs->click();
    EXPECT_TRUE(window.pictureChanged());

    platform.saveAnswer = work.filePath("out.bmp");
    saveAs->click();
    EXPECT_FALSE(window.pictureChanged());
    // Naming the format makes Qt read the file as BMP, so another format under this name would
    // give a null image and fail the size check.
    const QImage saved(work.filePath("out.bmp"), "BMP");
    ASSERT_EQ(saved.size(), QSize(200, 100));
    // BMP keeps colours exactly, so no tolerance is needed here.
    EXPECT_EQ(saved.pixelColor(100, 50), QColor(30, 90, 160));
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace tintara::editing::testing
