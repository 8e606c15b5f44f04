// The freedesktop registration, written into the private data and
// configuration folders of the test.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "platform/freedesktop_entries.h"
#include "platform/shell_registration.h"
#include "support/user_folders.h"

namespace tintara::platform {
namespace {

// Checks the freedesktop registration by calling SetupKOVATP and UnSetupKOVATP and reading back
// the desktop entry, the MIME package and mimeapps.list. The fixture supplies the paths and
// helpers that the TEST_F cases share, while the quoting test calls execLine directly and touches
// no files. A file that cannot be opened reads as empty here, so removal is checked with
// QFile::exists instead. The last test asks the installed desktop tools whether they agree.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so nothing of an earlier case survives. A failed ASSERT_TRUE leaves only
// this helper; the calling test carries on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ShellRegistrationTest : public ::testing::Test {
protected:
    // Must stay declared before executable, whose initializer calls folders.root(): members are
    // initialised in declaration order.
    testing::UserFolders folders;
    const QString executable = folders.root() + "/my programs/tintara3";
    QString entry() const { return folders.data() + "/applications/tintara3.desktop"; }
    QString package() const { return folders.data() + "/mime/packages/tintara3-kova.xml"; }
    QString mimeApps() const { return folders.config() + "/mimeapps.list"; }
    QList<QByteArray> snapshot() const { return {contents(entry()), contents(package()), contents(mimeApps())}; }
};

TEST_F(ShellRegistrationTest, WritesTheEntryTheTypesAndTheDefaultsTheSameEveryTime) {
    SetupKOVATP(executable);
    const QByteArray desktop = contents(entry());
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
    // The leading newline ties the key to the start of a line, so a longer key ending in "Exec="
    // cannot match.
    EXPECT_TRUE(desktop.contains("\nExec=\"" + executable.toUtf8() + "\" %u\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-kova;x-scheme-handler/kovatp;\n"));
    EXPECT_TRUE(desktop.contains("\nName=Tintara 3\n"));
    const QByteArray types = contents(package());
    EXPECT_TRUE(types.contains("<mime-type type=\"application/x-kova\">\n    <comment>Tintara Template</comment>\n"
                               "    <glob pattern=\"*.kova\"/>"));
    EXPECT_TRUE(types.contains("<mime-type type=\"x-scheme-handler/kovatp\">\n"
                               "    <comment>URL:Tintara Transfer Protocol</comment>"));
    EXPECT_EQ(contents(mimeApps()), "[Default Applications]\n"
                                    "application/x-kova=tintara3.desktop;\n"
                                    "x-scheme-handler/kovatp=tintara3.desktop;\n");
    // Registering again must replace rather than append; a doubled tintara3.desktop in a list
    // would show up as a difference here.
    const auto once = snapshot();
    SetupKOVATP(executable);
    EXPECT_EQ(snapshot(), once);

    UnSetupKOVATP();
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_FALSE(QFile::exists(package()));
    // Once our lines are gone nothing else is left in this list, so the file itself has to go, not
    // stay behind with a bare section header.
    EXPECT_FALSE(QFile::exists(mimeApps()));
    UnSetupKOVATP();  // nothing left to remove: nothing happens
    EXPECT_FALSE(QFile::exists(mimeApps()));
}

TEST_F(ShellRegistrationTest, KeepsEverythingElseInMimeApps) {
    struct Case {
        const char* before;
        const char* registered;
        const char* removed;
    };
    // First case: with no defaults section, one is appended after a blank line, and removal takes
    // both away. Second: ours goes in front of old.desktop, and the missing scheme line lands
    // before the blank line that ends the section. Third: a line that already names us first keeps
    // its spacing, but removal rewrites it without the spaces around the equals sign.
    const Case cases[] = {
        {"[Added Associations]\ntext/plain=editor.desktop;\n",
         "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
         "application/x-kova=tintara3.desktop;\nx-scheme-handler/kovatp=tintara3.desktop;\n",
         "[Added Associations]\ntext/plain=editor.desktop;\n"},
        {"[Default Applications]\ntext/html=browser.desktop\napplication/x-kova=old.desktop;\n\n[Removed Associations]\n",
         "[Default Applications]\ntext/html=browser.desktop\napplication/x-kova=tintara3.desktop;old.desktop;\n"
         "x-scheme-handler/kovatp=tintara3.desktop;\n\n[Removed Associations]\n",
         "[Default Applications]\ntext/html=browser.desktop\napplication/x-kova=old.desktop;\n\n[Removed Associations]\n"},
        {"# mine\n[Default Applications]\nx-scheme-handler/kovatp = tintara3.desktop;other.desktop;\n",
         "# mine\n[Default Applications]\nx-scheme-handler/kovatp = tintara3.desktop;other.desktop;\n"
         "application/x-kova=tintara3.desktop;\n",
         "# mine\n[Default Applications]\nx-scheme-handler/kovatp=other.desktop;\n"},
    };
    for (const Case& c : cases) {
        put(mimeApps(), c.before);
        SetupKOVATP(executable);
        EXPECT_EQ(contents(mimeApps()).toStdString(), c.registered);
        SetupKOVATP(executable);
        EXPECT_EQ(contents(mimeApps()).toStdString(), c.registered);
        UnSetupKOVATP();
        EXPECT_EQ(contents(mimeApps()).toStdString(), c.removed);
    }
}

TEST(ShellRegistrationExec, QuotesThePathAsDesktopEntriesWantIt) {
    // Two escapings stack up. Quoting puts a backslash before $, a backtick, a quote or a
    // backslash, then every backslash is doubled: $ becomes \\$, and a single backslash becomes
    // two, then four. A percent sign is doubled because it would otherwise start a field code like
    // %u.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tintara/tintara3", R"("/opt/tintara/tintara3" %u)"},
        {"/home/a b/t3", R"("/home/a b/t3" %u)"},
        {"/x/50%/t3", R"("/x/50%%/t3" %u)"},
        {"/x/$HOME`a\"b/t3", R"("/x/\\$HOME\\`a\\"b/t3" %u)"},
        {"/x/back\\slash/t3", R"("/x/back\\\\slash/t3" %u)"},
    };
    for (const auto& [path, exec] : cases) EXPECT_EQ(freedesktop::execLine(QString::fromUtf8(path)).toStdString(), exec);
}

TEST_F(ShellRegistrationTest, DesktopToolsNameOurEntryAsTheHandler) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) GTEST_SKIP() << "no xdg-mime here";
    SetupKOVATP(executable);
    for (const char* type : {"application/x-kova", "x-scheme-handler/kovatp"}) {
        QProcess query;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these set, xdg-mime may turn to the running desktop's own tools and settings, and
        // the answer would depend on the machine.
        env.remove("XDG_CURRENT_DESKTOP");
        env.remove("DESKTOP_SESSION");
        env.insert("XDG_DATA_DIRS", folders.data());
        query.setProcessEnvironment(env);
        query.start(xdgMime, {"query", "default", type});
        // Also false when the process could not start, so the output is only read after a finished
        // run.
        ASSERT_TRUE(query.waitForFinished(20000));
        EXPECT_EQ(query.readAllStandardOutput().trimmed(), "tintara3.desktop") << type;
    }
    // globs2 is generated by update-mime-database, so it can be expected only where that tool is
    // installed. Its lines begin with a weight, hence the search for a part of the line.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // The desktop's type database knows ".kova" files now.
        EXPECT_TRUE(contents(folders.data() + "/mime/globs2").contains("application/x-kova:*.kova"));
    }
}

}  // namespace
}  // namespace tintara::platform
