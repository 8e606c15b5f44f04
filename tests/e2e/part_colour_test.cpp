// The whole program in this process on a real display: a sample template is
// loaded at start-up, its colour part is chosen in the real part menu and a
// colour in the colour dialog (answered by the test double), and the part is
// drawn in that colour; closing then asks to save.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/application.h"
#include "editing/main_window.h"
#include "platform/player_widget.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace {

using namespace tintara;

QColor shownPixel(editing::MainWindow& window, QPoint at) {
    return window.mainPlayer().grab().toImage().pixelColor(at);
}

TEST(PartColour, ChosenInTheMenuRecoloursThePartAndClosingAsksToSave) {
    tintara::testing::UserFolders folders;
    QTemporaryDir programFolder;  // the sample template the build compiled, alone
    ASSERT_TRUE(QFile::copy(TINTARA_BINARY_DIR "/bin/Cushion.kova", programFolder.filePath("Cushion.kova")));

    tintara::testing::FakePlatform platform;
    app::Application program(platform, {programFolder.path(), "part_colour_e2e"}, QString());
    ASSERT_EQ(program.start(), std::nullopt);
    editing::MainWindow& window = program.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.movieArea()->size(), QSize(256, 256));

    const QPoint onCover(60, 128);  // inside the cover's circle, off its button
    QTest::qWait(200);
    const QColor before = shownPixel(window, onCover);
    const QColor chosen(20, 160, 60);
    ASSERT_NE(before, chosen);

    // The user picks "Cover" in the menu "Change..." pops up, then the colour.
    platform.colourAnswer = chosen;
    QStringList captions;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !captions.isEmpty()) return;
        for (QAction* a : menu->actions()) {
            captions << a->text();
            if (a->text() == "Cover") QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        }
    });
    user.start(20);
    QTest::mouseClick(window.firstRowButton(0), Qt::LeftButton);
    user.stop();
    EXPECT_EQ(captions, QStringList{"Cover"});
    EXPECT_TRUE(window.pictureChanged());

    // The movie redraws the part on its next frames.
    QColor after;
    for (int i = 0; i < 50 && after != chosen; ++i) {
        QTest::qWait(40);
        after = shownPixel(window, onCover);
    }
    EXPECT_EQ(after, chosen) << after.name().toStdString();

    platform.answers = {platform::MessageAnswer::Cancel};
    window.close();
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, "Do you want to save?");
    EXPECT_EQ(platform.messages.back().buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_TRUE(window.isVisible());  // Cancel keeps the window
}

}  // namespace
