// "Gradient..." and "Plain Colour...": the gradient dialog holds the main window
// and gives image parts its picture; the plain colour gives them one colour.
#include "editing_fixture.h"

#include <QImage>
#include <QScrollBar>

#include "editing/held_dialogs.h"
#include "editing/image_editing.h"
#include "editing/picture_buttons.h"
#include "gradient/gradient_dialog.h"
#include "imaging/image_info.h"
#include "platform/settings_keys.h"

namespace tintara::editing::testing {
namespace {

namespace keys = platform::settings;

// Drives the two picture buttons of a shown main window and checks what reaches the image part.
// The constructor clears the item list and adds one colour part and one file part, so each test
// starts from the same two menu entries. Choosing Panel Picture in the part menu leads to a JPEG
// in the work folder; partPicture() finds it through the panelimage variable and decodes it. Tests
// that need that variable play a script movie first.
class PictureButtonsTest : public EditingTest {
protected:
    int names = 0;

    PictureButtonsTest() {
        // Each call gives a new name, KovaImport1.jpg, then KovaImport2.jpg, so a later image does
        // not overwrite an earlier one.
        window.imageEditing().setWorkingImagePaths(
            [this] { return work.filePath(QStringLiteral("KovaImport%1.jpg").arg(++names)); });
        send("clearitems");
        send("additem", "Seat Colour&seatcolour&colour");
        send("additem", "Panel Picture&panelimage&file");
        window.show();
    }
    gradient::GradientDialog& form3() { return window.pictureButtons().gradientDialog(); }
    void clickGradient() { QTest::mouseClick(window.firstRowButton(2), Qt::LeftButton); }
    QImage partPicture() {
        const std::optional<QString> path = variable("panelimage");
        // With no variable, a path outside the work folder or a file that is not a JPEG, the
        // result is a null image. Its size is not 256 x 256, so the callers' size assertion stops
        // the test before a pixel is read.
        if (!path || !path->startsWith(work.path())) return {};
        imaging::CImageInfo info;
        if (!info.ReadImageInfo(*path) || info.ImageType() != imaging::CImageInfo::Jpeg) return {};
        return QImage(*path).convertToFormat(QImage::Format_RGB32);
    }
    // JPEG is lossy, so each channel may differ by up to 4: 30 matches 26 to 34.
    static bool near(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
               std::abs(qBlue(a) - qBlue(b)) <= 4;
    }
};

TEST_F(PictureButtonsTest, TheGradientDialogHoldsTheMainWindowUntilItIsHidden) {
    EXPECT_FALSE(window.pictureButtons().gradientDialogMade());
    clickGradient();
    ASSERT_TRUE(form3().isVisible());
    EXPECT_EQ(form3().parentWidget(), &window);
    EXPECT_TRUE(window.heldDialogs().holding());
    // The dialog itself has to stay enabled while the window is held, or the OK click below would
    // not reach it.
    EXPECT_FALSE(clickPopsPartMenu());
    EXPECT_TRUE(form3().isEnabled());

    QTest::mouseClick(form3().okButton(), Qt::LeftButton);
    EXPECT_FALSE(form3().isVisible());
    EXPECT_TRUE(clickPopsPartMenu());
    EXPECT_TRUE(window.pictureButtons().gradientDialogMade()) << "hidden, not closed";

    // A dialog that already exists must hold the window again, and Escape must release it as OK
    // did.
    clickGradient();
    EXPECT_FALSE(clickPopsPartMenu());
    QTest::keyClick(&form3(), Qt::Key_Escape);
    EXPECT_TRUE(clickPopsPartMenu());
}

TEST_F(PictureButtonsTest, ApplyToGivesAnImagePartTheCommittedGradient) {
    ASSERT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Stop())));
    // Red to blue, top to bottom.
    settings.write(keys::kGradientColour0, QString::number(0x0000FF));
    // Red is the low byte of a stored colour, so 0xFF0000 is blue. All three settings are written
    // before the click because the dialog reads them when it is made.
    settings.write(keys::kGradientColour1, QString::number(0xFF0000));
    settings.write(keys::kGradientAngle, QStringLiteral("90"));
    clickGradient();
    const std::vector<MenuEntry> entries =
        popupEntries([&] { form3().applyToButton()->click(); }, QStringLiteral("Panel Picture"));
    const std::vector<MenuEntry> expected = {{"Seat Colour", false, false}, {"Panel Picture", true, false}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(form3().isVisible());

    const QImage part = partPicture();
    ASSERT_EQ(part.size(), QSize(256, 256));
    const QImage& committed = form3().committedPicture();
    for (int y : {0, 128, 255}) {
        for (int x : {0, 200}) EXPECT_TRUE(near(part.pixel(x, y), committed.pixel(x, y))) << x << "," << y;
    }
    // Row 2 of 256 has moved less than 1 % towards blue, about 2 of 255, which is inside the
    // tolerance of 4.
    EXPECT_TRUE(near(part.pixel(100, 2), qRgb(255, 0, 0)));
    EXPECT_TRUE(window.pictureChanged());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PictureButtonsTest, PlainColourGivesAnImagePartOneColourInItsOwnMode) {
    ASSERT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Stop())));
    platform.colourAnswer = QColor(30, 200, 90);
    bool plainDuringMenu = false;
    const std::vector<MenuEntry> entries = popupEntries(
        [&] {
            // The mode is on only while the menu is open, so it has to be looked at from inside:
            // the timer is queued before the click and fires once the menu's event loop runs.
            QTimer::singleShot(0, [&] { plainDuringMenu = editor().modes().plainColour; });
            QTest::mouseClick(window.secondRowButton(2), Qt::LeftButton);
        },
        QStringLiteral("Panel Picture"));
    const std::vector<MenuEntry> expected = {{"Seat Colour", false, false}, {"Panel Picture", true, false}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(plainDuringMenu);
    EXPECT_FALSE(editor().modes().plainColour);

    const QImage part = partPicture();
    ASSERT_EQ(part.size(), QSize(256, 256));
    EXPECT_TRUE(near(part.pixel(128, 128), qRgb(30, 200, 90)));
    EXPECT_TRUE(near(part.pixel(0, 255), qRgb(30, 200, 90)));
    EXPECT_TRUE(window.pictureChanged());
    EXPECT_FALSE(window.pictureButtons().gradientDialogMade());

    // A closed menu leaves the mode off too.
    popupEntries([&] { window.secondRowButton(2)->click(); });
    EXPECT_FALSE(editor().modes().plainColour);
}

}  // namespace
}  // namespace tintara::editing::testing
