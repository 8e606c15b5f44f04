/*
 * Runs the filter converter, the open and save entry point and the error reporter against a
 * FakePlatform, which hands back preset answers and records the requests and messages it gets. The
 * filter is tested twice: first as exact text, then by matching its patterns case-sensitively
 * against file names. The dialog tests follow one request through to the returned choice, for an
 * accepted path, a cancel and a folder picked as a file.
 */
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/common_dialog.h"
#include "support/platform_doubles.h"

namespace tintara::platform {
namespace {

using testing::FakePlatform;

TEST(CommonDialog, ConvertFilterGivesQtFormMatchingAnyLetterCase) {
    struct Case { const char* filter; const char* qt; };
    // Input alternates a label and its patterns, parted by '|'. Output keeps the label, adds the
    // patterns in parentheses with a two-case class for each letter, and joins the entries with
    // ';;'. '*' has no letters and stays as it is.
    const Case cases[] = {
        {"JPEG Files (*.JPG)|*.jpg|Bitmap Files (*.bmp)|*.bmp",
         "JPEG Files (*.JPG) (*.[jJ][pP][gG]);;Bitmap Files (*.bmp) (*.[bB][mM][pP])"},
        {"JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.jpg;*.jpeg;*.jpe;*.jfif|GIF Files (*.GIF)|*.gif",
         "JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF) (*.[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[jJ][pP][eE] *.[jJ][fF][iI][fF]);;"
         "GIF Files (*.GIF) (*.[gG][iI][fF])"},
        {"All|*", "All (*)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertFilter(QString::fromLatin1(c.filter)), QString::fromLatin1(c.qt));
}

// As a dialog that compares names exactly (some native ones do) sees the patterns.
bool listedByExactDialog(const QString& qtFilter, const QString& name) {
    // The label may hold parentheses of its own, so the text after the last '(' is taken and the
    // closing ')' cut off: "JPEG Files (*.JPG) (*.[jJ][pP][gG])" leaves "*.[jJ][pP][gG]".
    const QString patterns = qtFilter.section(u'(', -1).chopped(1);
    // fromWildcard anchors the pattern, so the whole name has to match and "i.jpg.txt" fails.
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts))
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch()) return true;
    return false;
}

TEST(CommonDialog, FilterPatternsMatchNamesInAnyLetterCase) {
    // The label holds single semicolons, so a cut at ';;' falls between file types.
    const QStringList entries = ConvertFilter(QStringLiteral(
        "JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.jpg;*.jpeg;*.jpe;*.jfif|Bitmap Files (*.bmp)|*.bmp")).split(";;");
    ASSERT_EQ(entries.size(), 2);
    struct Case { const char* name; bool jpeg; bool bitmap; };
    const Case cases[] = {
        {"Photo.Jpg", true, false}, {"a.jpg", true, false},  {"B.JPG", true, false},  {"c.jPeG", true, false},
        {"d.Jfif", true, false},    {"e.JPE", true, false},  {"f.Bmp", false, true},  {"g.BMP", false, true},
        {"h.png", false, false},    {"jpg", false, false},   {"i.jpg.txt", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listedByExactDialog(entries[0], QString::fromLatin1(c.name)), c.jpeg) << c.name;
        EXPECT_EQ(listedByExactDialog(entries[1], QString::fromLatin1(c.name)), c.bitmap) << c.name;
    }
}

TEST(CommonDialog, PassesTheRequestAndReturnsTheChoice) {
    FakePlatform platform;
    platform.saveAnswer = QStringLiteral("/tmp/out.jpg");
    // The last argument picks the dialog: false is answered from saveAnswer here, true from
    // openAnswer in the folder test.
    DialogChoice choice = CD_ShowOpen_Save(platform, nullptr, {}, QStringLiteral("jpg"), {},
                                           QStringLiteral("JPEG Files (*.JPG)|*.jpg"), false);
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.path, QStringLiteral("/tmp/out.jpg"));
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].defaultSuffix, QStringLiteral("jpg"));
    EXPECT_EQ(platform.fileRequests[0].filter, QStringLiteral("JPEG Files (*.JPG) (*.[jJ][pP][gG])"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST(CommonDialog, CancelReturnsNothingAndShowsNothing) {
    FakePlatform platform;
    // With no answer set, the fake's dialog counts as cancelled, which must not be reported as an
    // error.
    DialogChoice choice = CD_ShowOpen_Save(platform, nullptr, {}, QStringLiteral("jpg"), {}, {}, true);
    EXPECT_FALSE(choice.confirmed);
    EXPECT_TRUE(choice.path.isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST(CommonDialog, AChosenFolderIsAnInvalidFileName) {
    QTemporaryDir dir;
    FakePlatform platform;
    // The folder exists, so the dialog's answer is a real path and still has to be turned down
    // with a message.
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
    // The result tells whether the code is an error; the flag decides only whether a message
    // appears. So 99 gives true both times but is shown once, with the text for a code that has no
    // description.
    EXPECT_FALSE(ReportDialogError(platform, nullptr, kDialogNoError, true, QStringLiteral("f")));
    EXPECT_TRUE(ReportDialogError(platform, nullptr, 99, false, QStringLiteral("f")));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ReportDialogError(platform, nullptr, 99, true, QStringLiteral("f")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral("Error Description = Unknown Error")));
}

}  // namespace
}  // namespace tintara::platform
