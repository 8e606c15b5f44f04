// The dialogs that hold the main window: while one is visible the window takes
// no clicks; once the last is hidden or gone it takes them again at once.
#include "editing_fixture.h"

#include <QDialog>

#include <memory>

#include "editing/held_dialogs.h"
#include "editing/replace_colour_dialog.h"

namespace tintara::editing::testing {
namespace {

class HeldDialogsTest : public EditingTest {
protected:
    HeldDialogsTest() {
        send("clearitems");
        send("additem", "Seat Colour&seatcolour&colour");
        window.show();
    }
    HeldDialogs& held() { return window.heldDialogs(); }

    std::unique_ptr<ReplaceColourDialog> replaceColourDialog() {
        return std::make_unique<ReplaceColourDialog>(
            editor().colourChooser(), 15, 15, [] { return QColor(Qt::red); }, &window);
    }
};

TEST_F(HeldDialogsTest, TheWindowIgnoresClicksUntilTheLastHeldDialogIsHidden) {
    ASSERT_TRUE(clickPopsPartMenu());

    auto form2 = replaceColourDialog();
    QDialog other(&window);  // stands for any later member
    held().ShowHeldDialog(*form2);
    EXPECT_TRUE(form2->isVisible());
    EXPECT_TRUE(held().holding());
    EXPECT_FALSE(clickPopsPartMenu());
    // The dialog owned by the held window still takes input.
    EXPECT_TRUE(form2->isEnabled());
    held().ShowHeldDialog(other);
    EXPECT_TRUE(form2->isEnabled());
    EXPECT_TRUE(other.isEnabled());

    QTest::mouseClick(form2->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(held().holding()) << "another dialog is still visible";
    EXPECT_FALSE(clickPopsPartMenu());

    other.hide();
    EXPECT_FALSE(held().holding());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(clickPopsPartMenu());

    // Shown again, a member holds again; a hidden member does not count.
    held().ShowHeldDialog(other);
    EXPECT_FALSE(clickPopsPartMenu());
    other.hide();
    EXPECT_TRUE(clickPopsPartMenu());
}

TEST_F(HeldDialogsTest, AHeldDialogThatIsDeletedGivesTheWindowBack) {
    auto form2 = replaceColourDialog();
    held().ShowHeldDialog(*form2);
    ASSERT_FALSE(window.isEnabled());
    form2.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isEnabled(); }));
    EXPECT_FALSE(held().holding());
    EXPECT_TRUE(clickPopsPartMenu());

    // A dialog made anew (as Form2 is at each opening) joins again.
    form2 = replaceColourDialog();
    held().ShowHeldDialog(*form2);
    EXPECT_FALSE(clickPopsPartMenu());
    form2->reject();
    EXPECT_TRUE(clickPopsPartMenu());
}

TEST_F(HeldDialogsTest, HoldingWithNoVisibleDialogLeavesTheWindowFree) {
    QDialog hidden(&window);
    held().join(hidden);
    held().HoldMainWindow();
    EXPECT_FALSE(held().holding());
    EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace tintara::editing::testing
