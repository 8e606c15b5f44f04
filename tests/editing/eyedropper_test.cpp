// The eyedropper strip over a fake screen: the platform double says where the
// cursor is and what each screen pixel shows; at the strip it shows the strip.
#include "editing_fixture.h"

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/eyedropper.h"
#include "editing/held_dialogs.h"
#include "editing/replace_colour_dialog.h"

namespace tintara::editing::testing {
namespace {

const QColor kMagenta(0xFF, 0x00, 0xFF);

class EyedropperTest : public EditingTest {
protected:
    EyedropperTest() {
        window.setShowEyedropperTool(true);
        window.show();
        platform.screenPixels = [this](QPoint at) -> std::optional<QColor> {
            if (stripOnScreen().contains(at)) return eyedropper().colour();
            return screenColour(at);
        };
        platform.cursor = stripOnScreen().center();
    }
    static QColor screenColour(QPoint at) { return QColor(at.x() % 256, at.y() % 256, 99); }

    Eyedropper& eyedropper() { return window.eyedropper(); }
    QWidget* strip() { return window.strip(); }
    QRect stripOnScreen() { return QRect(strip()->mapToGlobal(QPoint(0, 0)), strip()->size()); }
    // The cursor moves to a screen point; the strip follows within a few ticks.
    void moveTo(QPoint at) {
        platform.cursor = at;
        EXPECT_TRUE(QTest::qWaitFor([&] { return eyedropper().colour() == screenColour(at); }, 2000));
    }
    void press(Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(strip(), button); }
    // Qt hands the release to the pressed strip wherever the cursor is.
    void release(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(strip(), button, {}, strip()->mapFromGlobal(platform.cursor));
    }
    ReplaceColourDialog* form2() { return window.findChild<ReplaceColourDialog*>(QStringLiteral("Form2")); }
    // The colour Form2 offers, once its previews have caught up.
    QColor offered() {
        form2()->refreshPreviews();
        return form2()->newPreview()->palette().color(QPalette::Window);
    }
    void cancelForm2() {
        form2()->cancelButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form2() == nullptr; }, 2000)) << "closed and gone";
    }
};

TEST_F(EyedropperTest, PressMovesAndReleasePickThePixelUnderTheLastCursorPosition) {
    EXPECT_EQ(eyedropper().colour(), kMagenta) << "magenta until the first pick";
    press();
    EXPECT_TRUE(eyedropper().sampling());
    moveTo({300, 40});
    moveTo({520, 77});
    platform.cursor = {610, 3};  // no tick before the release
    release();
    EXPECT_FALSE(eyedropper().sampling());
    EXPECT_EQ(eyedropper().colour(), screenColour({610, 3}));
    ASSERT_NE(form2(), nullptr);
    EXPECT_TRUE(form2()->isVisible());
    EXPECT_EQ(offered(), screenColour({610, 3}));
    EXPECT_TRUE(window.heldDialogs().holding());
    form2()->okButton()->click();
    EXPECT_EQ(editor().colourChooser().GetCustomColour(0), valueFromColour(screenColour({610, 3})));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isEnabled(); }, 2000));
}

TEST_F(EyedropperTest, AReleaseWithoutMovementPicksTheStripsOwnColour) {
    press();
    release();
    ASSERT_NE(form2(), nullptr);
    EXPECT_EQ(offered(), kMagenta);
    EXPECT_EQ(eyedropper().colour(), kMagenta);
}

TEST_F(EyedropperTest, CancelKeepsThePickedColourForASecondRelease) {
    press();
    moveTo({123, 45});
    release();
    cancelForm2();
    EXPECT_EQ(eyedropper().colour(), screenColour({123, 45}));
    EXPECT_TRUE(window.isEnabled());

    platform.cursor = stripOnScreen().center();
    press();
    release();
    ASSERT_NE(form2(), nullptr);
    EXPECT_EQ(offered(), screenColour({123, 45}));
}

TEST_F(EyedropperTest, OnlyTheLeftButtonPicks) {
    for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        press(other);
        EXPECT_FALSE(eyedropper().sampling());
        platform.cursor = {200, 200};
        release(other);
        EXPECT_EQ(form2(), nullptr);
        EXPECT_EQ(eyedropper().colour(), kMagenta);
    }
    // A right release after a left press stops the sampling without the dialog.
    press();
    moveTo({50, 60});
    QTest::mousePress(strip(), Qt::RightButton);
    release(Qt::RightButton);
    EXPECT_FALSE(eyedropper().sampling());
    EXPECT_EQ(form2(), nullptr);
    platform.cursor = {70, 80};
    QTest::qWait(20);
    EXPECT_EQ(eyedropper().colour(), screenColour({50, 60}));
}

TEST_F(EyedropperTest, AnUnreadablePixelLeavesTheColourAndOwnWindowsOnlyIsSaidOnce) {
    press();
    moveTo({10, 20});
    platform.screenPixels = [](QPoint) { return std::nullopt; };
    platform.ownWindowsOnly = true;
    platform.cursor = {90, 90};
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip()->toolTip().isEmpty(); }, 2000));
    EXPECT_EQ(strip()->toolTip(), Eyedropper::ownWindowsOnlyNote());
    release();
    EXPECT_EQ(eyedropper().colour(), screenColour({10, 20}));

    // A desktop known to refuse the screen from the start: said before the first pick.
    EditingPlatform refusing;
    refusing.ownWindowsOnly = true;
    MainWindow other(refusing, settings);
    EXPECT_EQ(other.strip()->toolTip(), Eyedropper::ownWindowsOnlyNote());
}

}  // namespace
}  // namespace tintara::editing::testing
