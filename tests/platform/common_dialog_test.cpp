#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/common_dialog.h"
#include "support/platform_doubles.h"

namespace tintara::platform {
namespace {

using testing::FakePlatform;

TEST(CommonDialog, ConvertFilterGivesQtFormInEitherCase) {
    struct Case { const char* filter; const char* qt; };
    const Case cases[] = {
        {"JPEG Files (*.JPG)|*.jpg|Bitmap Files (*.bmp)|*.bmp",
         "JPEG Files (*.jpg *.JPG);;Bitmap Files (*.bmp *.BMP)"},
        {"JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.jpg;*.jpeg;*.jpe;*.jfif|GIF Files (*.GIF)|*.gif",
         "JPEG Files (*.jpg *.JPG *.jpeg *.JPEG *.jpe *.JPE *.jfif *.JFIF);;GIF Files (*.gif *.GIF)"},
        {"All|*", "All (*)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertFilter(QString::fromLatin1(c.filter)), QString::fromLatin1(c.qt));
}

TEST(CommonDialog, PassesTheRequestAndReturnsTheChoice) {
    FakePlatform platform;
    platform.saveAnswer = QStringLiteral("/tmp/out.jpg");
    DialogChoice choice = CD_ShowOpen_Save(platform, nullptr, {}, QStringLiteral("jpg"), {},
                                           QStringLiteral("JPEG Files (*.JPG)|*.jpg"), false);
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.path, QStringLiteral("/tmp/out.jpg"));
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].defaultSuffix, QStringLiteral("jpg"));
    EXPECT_EQ(platform.fileRequests[0].filter, QStringLiteral("JPEG Files (*.jpg *.JPG)"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST(CommonDialog, CancelReturnsNothingAndShowsNothing) {
    FakePlatform platform;
    DialogChoice choice = CD_ShowOpen_Save(platform, nullptr, {}, QStringLiteral("jpg"), {}, {}, true);
    EXPECT_FALSE(choice.confirmed);
    EXPECT_TRUE(choice.path.isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST(CommonDialog, AChosenFolderIsAnInvalidFileName) {
    QTemporaryDir dir;
    FakePlatform platform;
    platform.openAnswer = dir.path();
    DialogChoice choice = CD_ShowOpen_Save(platform, nullptr, {}, {}, {}, {}, true);
    EXPECT_FALSE(choice.confirmed);
    EXPECT_TRUE(choice.path.isEmpty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("  Common Dialog Error"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("COMDLG32.DLL encountered the following error while calling the "
                             "'DLG_GetOpenFileName' function:\n\nError Number = 12290\n"
                             "Error Description = A filename is invalid."));
}

TEST(CommonDialog, ReportDialogErrorShowsOnlyWhenAsked) {
    FakePlatform platform;
    EXPECT_FALSE(ReportDialogError(platform, nullptr, kDialogNoError, true, QStringLiteral("f")));
    EXPECT_TRUE(ReportDialogError(platform, nullptr, 99, false, QStringLiteral("f")));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ReportDialogError(platform, nullptr, 99, true, QStringLiteral("f")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral("Error Description = Unknown Error")));
}

}  // namespace
}  // namespace tintara::platform
