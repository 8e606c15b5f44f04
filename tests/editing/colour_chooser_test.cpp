// The colour chooser's sixteen custom colours: their defaults, their store in
// the settings, and the "Replace Custom Colour..." dialog.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/replace_colour_dialog.h"
#include "editing/select_frame.h"
#include "editing_fixture.h"
#include "platform/settings_keys.h"

namespace tintara::editing::testing {
namespace {

namespace keys = platform::settings;

// Checks the sixteen custom colours from three sides: what the chooser offers the colour dialog,
// what it keeps in the settings, and what the replace dialog shows and changes. The platform
// double records each opening of the colour dialog, and the tests read and write the settings
// directly, so the chooser's memory can be told apart from its store. Colours held as integers
// have red in the lowest byte, and the store keeps them as decimal text. The replace dialog's
// fixture builds on this one and runs every dialog over one chooser, so a second dialog sees what
// the first one changed.
class ColourChooserTest : public ::testing::Test {
protected:
    tintara::testing::UserFolders folders;
    EditingPlatform platform;
    platform::SettingsStore settings{"colour_test"};

    // The fallback "none" is no number, so a key that was never written cannot be mistaken for a
    // stored colour.
    QString stored(int i) {
        return settings.read(QString::fromLatin1(keys::kCustomColours), keys::customColourKey(i), "none");
    }
    void store(int i, const QString& value) {
        settings.write(QString::fromLatin1(keys::kCustomColours), keys::customColourKey(i), value);
    }
};

TEST_F(ColourChooserTest, AFreshStoreOffersTheSystemColoursAndHoldsAllSixteenAfterACancel) {
    ColourChooser chooser(platform, settings);
    // Read low byte first, 0x123456 is red 0x56, green 0x34 and blue 0x12, which is the start
    // colour expected from the dialog below.
    int colour = 0x123456;
    EXPECT_FALSE(chooser.ShowColourDialog(colour, nullptr));
    // A cancel overwrites the caller's variable with -1, so a caller that needs its old colour
    // must keep a copy.
    EXPECT_EQ(colour, -1);
    EXPECT_EQ(chooser.lastChosenColour(), -1);
    ASSERT_EQ(platform.offeredCustomColours.size(), 1u);
    EXPECT_EQ(platform.colourDialogStarts[0], QColor(0x56, 0x34, 0x12));
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // The system colours are QRgb values with red in the high byte, so they go through QRgb
        // here and are not compared with the stored integers, whose byte order is the reverse.
        EXPECT_EQ(platform.offeredCustomColours[0][std::size_t(i)], QColor(QRgb(platform::kClassicSystemColours[i])));
        EXPECT_EQ(stored(i), keys::customColourDefault(i));
    }
    EXPECT_EQ(stored(5), "16777215");  // white
    // 0xA56E3A is blue A5, green 6E and red 3A.
    EXPECT_EQ(stored(1), QString::number(0xA56E3A));
}

TEST_F(ColourChooserTest, ColoursTheUserSetInTheDialogAreKeptWhateverItsOutcome) {
    ColourChooser chooser(platform, settings);
    // The hook edits the colours while the dialog is up. No answer has been set, so the same call
    // then ends as a cancel, and the edit must survive it.
    platform.editCustomColours = [](platform::Platform::CustomColours& c) { c[3] = QColor(1, 2, 3); };
    int colour = 0;
    EXPECT_FALSE(chooser.ShowColourDialog(colour, nullptr));
    // QColor(1, 2, 3) becomes 3 * 65536 + 2 * 256 + 1 = 197121, which is 0x030201.
    EXPECT_EQ(stored(3), QString::number(0x030201));

    platform.editCustomColours = [](platform::Platform::CustomColours& c) { c[15] = QColor(255, 0, 0); };
    platform.colourAnswer = QColor(0, 128, 255);
    EXPECT_TRUE(chooser.ShowColourDialog(colour, nullptr));
    // Blue 255 goes to the top byte, green 128 to the middle and red 0 to the bottom, giving
    // 0xFF8000.
    EXPECT_EQ(colour, 0xFF8000);
    EXPECT_EQ(chooser.lastChosenColour(), 0xFF8000);
    EXPECT_EQ(stored(15), "255");
    EXPECT_EQ(stored(3), QString::number(0x030201));
    // The next dialog offers what the last one left.
    EXPECT_EQ(platform.offeredCustomColours.back()[3], QColor(1, 2, 3));
}

TEST_F(ColourChooserTest, CustomColoursAreReadOncePerRunAndAnUnreadableOneTakesItsDefault) {
    // Both values must be in the store before the chooser's first read, because later changes to
    // the store are not seen.
    store(0, "255");
    store(2, "navy");
    ColourChooser chooser(platform, settings);
    EXPECT_EQ(chooser.GetCustomColour(0), 255);
    EXPECT_EQ(chooser.GetCustomColour(2), keys::customColourDefault(2).toInt());
    store(0, "0");  // read already: the run keeps its own
    EXPECT_EQ(chooser.GetCustomColour(0), 255);
    // Indexes run from 0 to 15. Outside them the answer is -1, which no three-byte colour can
    // equal.
    EXPECT_EQ(chooser.GetCustomColour(16), -1);
    EXPECT_EQ(chooser.GetCustomColour(-1), -1);

    chooser.SetCustomColour(16, 77);  // stores nothing, saves the sixteen
    // The save writes the chooser's own sixteen colours, so the 255 it read at first replaces the
    // "0" put into the store behind its back.
    EXPECT_EQ(stored(0), "255");
    chooser.SetCustomColour(0, 0x00FF00);
    EXPECT_EQ(chooser.GetCustomColour(0), 0x00FF00);
    EXPECT_EQ(stored(0), QString::number(0x00FF00));
}

// Adds one chooser and a settable eyedropper colour. The chooser is built before a test's body
// runs, yet a test can still seed the store, because the colours are not read until they are
// needed.
class ReplaceColourTest : public ColourChooserTest {
protected:
    ColourChooser chooser{platform, settings};
    QColor eyedropper{10, 20, 30};

    std::unique_ptr<ReplaceColourDialog> open() {
        // At 15 twips a pixel the form's 3165 x 1695 twips become 211 x 113 pixels. The lambda
        // reads the member at each call, so a test can change the eyedropper colour while the
        // dialog is open. There is no parent, so the returned pointer is the sole owner.
        auto dialog = std::make_unique<ReplaceColourDialog>(chooser, 15, 15, [this] { return eyedropper; }, nullptr);
        dialog->show();
        return dialog;
    }
    static QColor colourOf(const QWidget* w) { return w->palette().color(QPalette::Window); }
};

TEST_F(ReplaceColourTest, SwatchesShowTheCustomColoursInTwoRowsWithTheFirstSelected) {
    // Store indexes start at 0 and swatches at 1, so entry 8 is swatch 9, the first of the second
    // row.
    store(8, QString::number(0x0000FF));
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Replace Custom Colour...");
    EXPECT_EQ(dialog->size(), QSize(211, 113));  // 3165 x 1695 twips
    // Lefts 90, 470, ... 2750 twips; the second row at 475.
    EXPECT_EQ(dialog->swatch(1)->geometry(), QRect(6, 8, 21, 19));
    // The eighth left is 90 + 7 * 380 = 2750 twips, and 2750 / 15 = 183.3 gives 183. The second
    // row's top, 475 / 15 = 31.7, gives 32.
    EXPECT_EQ(dialog->swatch(8)->pos(), QPoint(183, 8));
    EXPECT_EQ(dialog->swatch(9)->pos(), QPoint(6, 32));
    EXPECT_EQ(dialog->swatch(16)->pos(), QPoint(183, 32));
    EXPECT_EQ(colourOf(dialog->swatch(9)), QColor(255, 0, 0));
    // Swatch 6 is entry 5, whose default is white.
    EXPECT_EQ(colourOf(dialog->swatch(6)), QColor(255, 255, 255));
    EXPECT_EQ(dialog->selectedColour(), 1);
    EXPECT_EQ(dialog->selectFrame()->pos(), dialog->swatch(1)->pos() - QPoint(8, 8));
}

TEST_F(ReplaceColourTest, ThePreviewsSitInTheSentencesGapsWithoutCoveringItsWords) {
    auto dialog = open();
    const auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    const QString text = label->text();
    const QFontMetrics metrics(label->font());
    // Text positions are measured from the label's contents, so its place in the dialog and its
    // inner margin are added to compare them with the previews' geometry.
    const int left = label->geometry().left() + label->contentsRect().left();
    // The horizontal extent of text[from, to) as the label draws it.
    auto span = [&](qsizetype from, qsizetype to) {
        return std::pair{left + metrics.horizontalAdvance(text.left(from)),
                         left + metrics.horizontalAdvance(text.left(to))};
    };
    const qsizetype with = text.indexOf(QStringLiteral("With")), stop = text.lastIndexOf(u'.');
    // The fixed points of the sentence are its first word, "With" and the closing full stop. The
    // previews must fit between them.
    const std::pair<int, int> words[] = {span(0, text.indexOf(u' ')), span(with, with + 4), span(stop, stop + 1)};
    // QRect::right() is the last pixel inside the rectangle, while the end of a span is the first
    // pixel after the word. Hence the strict comparison on one side and >= on the other.
    for (const QWidget* preview : {dialog->replacedPreview(), dialog->newPreview()})
        for (const auto& [from, to] : words)
            EXPECT_TRUE(preview->geometry().right() < from || preview->geometry().left() >= to)
                << preview->objectName().toStdString() << " covers " << from << ".." << to;
    // Each preview lies after the word it follows.
    EXPECT_GE(dialog->replacedPreview()->geometry().left(), words[0].second);
    EXPECT_GE(dialog->newPreview()->geometry().left(), words[1].second);
}

TEST_F(ReplaceColourTest, OkPutsTheEyedropperColourInPlaceOfTheSelectedSwatch) {
    auto dialog = open();
    // A right press must leave the selection alone; the left press that follows shows that the
    // same swatch can be selected.
    QTest::mousePress(dialog->swatch(9), Qt::RightButton);
    EXPECT_EQ(dialog->selectedColour(), 1);
    QTest::mousePress(dialog->swatch(9), Qt::LeftButton);
    EXPECT_EQ(dialog->selectedColour(), 9);
    EXPECT_EQ(dialog->selectFrame()->pos(), dialog->swatch(9)->pos() - QPoint(8, 8));

    // The previews follow the selection and the eyedropper.
    eyedropper = QColor(200, 100, 50);
    // The open dialog picks up the new eyedropper colour by itself a little later, so the test
    // waits for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colourOf(dialog->newPreview()) == QColor(200, 100, 50); }));
    EXPECT_EQ(colourOf(dialog->replacedPreview()), colourOf(dialog->swatch(9)));
    EXPECT_EQ(colourOf(dialog->newPreview()), QColor(200, 100, 50));

    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored(8), QString::number(valueFromColour(QColor(200, 100, 50))));
    // OK saves all sixteen, so an untouched entry now holds its default and no longer reads
    // "none".
    EXPECT_EQ(stored(0), keys::customColourDefault(0));

    // Opened again, it shows the colour in its new place.
    auto again = open();
    EXPECT_EQ(colourOf(again->swatch(9)), QColor(200, 100, 50));
}

TEST_F(ReplaceColourTest, CancelAndEscapeChangeNothing) {
    auto dialog = open();
    QTest::mousePress(dialog->swatch(1), Qt::LeftButton);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    auto second = open();
    QTest::keyClick(second.get(), Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    // Showing the dialog reads the defaults but must not save them, so even the first key is still
    // missing.
    EXPECT_EQ(stored(0), "none");  // nothing was ever written
}

}  // namespace
}  // namespace tintara::editing::testing
