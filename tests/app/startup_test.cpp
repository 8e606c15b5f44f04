/*
 * Starts an Application on a fake platform and scratch user folders, and checks what the start
 * decides: exit code, messages, the template and part opened, and the settings stored. A test
 * first prepares the program folder, the settings and the platform's answers, then calls the
 * fixture's start, which leaves the outcome in result. ClosingTest extends the fixture for what
 * happens to unsaved work and working files when the window closes or the screen changes size.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/template_container.h"
#include "app/template_store.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "editing/main_window.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/failure_lines.h"
#include "support/platform_doubles.h"
#include "support/template_movies.h"
#include "support/user_folders.h"

namespace tintara::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
namespace keys = platform::settings;

class StartupTest : public ::testing::Test {
protected:
    // Must stay the first member: programFolder is initialised from its root, and it is destroyed
    // after the members that rely on it.
    testing::UserFolders folders;
    // One platform serves all starts of a test, so its messages add up until a test clears them.
    testing::FakePlatform platform;
    QString programFolder = folders.root() + "/program";
    const QString programName = "tintara3";
    QString executable;  // none: nothing is registered

    void SetUp() override { QDir().mkpath(programFolder); }

    // Writes the movie packed in a container, so the program finds an installed template and not a
    // bare movie.
    void install(const QString& name, const QByteArray& movie) {
        writeWholeFile(programFolder + "/" + name, packMovie(movie));
    }
    // Uses the same program name as the Application, so the test and the program meet in the same
    // settings.
    void store(const platform::SettingKey& key, const QString& value) {
        platform::SettingsStore(programName).write(key, value);
    }
    QString stored(const platform::SettingKey& key) { return platform::SettingsStore(programName).read(key); }

    // Overwrites result on each call. In "app = start(...)" the new program is built and started
    // before the old one is destroyed.
    std::unique_ptr<Application> start(const QString& commandLine = {}) {
        auto app = std::make_unique<Application>(platform, ProgramLocation{programFolder, programName, executable}, commandLine);
        result = app->start();
        return app;
    }
    // Empty when the start succeeded and the program goes on running; otherwise the exit code.
    std::optional<int> result;
};

TEST_F(StartupTest, NoTemplateOffersTheDownloadPageAndEnds) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        platform.messages.clear();
        platform.openedUrls.clear();
        // Set before the start, because the question is asked while start() is still running.
        platform.answers = {answer};
        auto app = start();
        ASSERT_EQ(result, Application::kExitNormal);
        EXPECT_FALSE(app->window().isVisible());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(platform.messages[0].text, "No compatible template files found. Do you wish to download some?");
        if (answer == MessageAnswer::Yes) {
            ASSERT_EQ(platform.openedUrls.size(), 1u);
            // The host is left open; the path and a web scheme are what the test insists on.
            EXPECT_EQ(platform.openedUrls[0].path(), "/templates/");
            EXPECT_TRUE(platform.openedUrls[0].scheme() == "https" || platform.openedUrls[0].scheme() == "http");
        } else {
            EXPECT_TRUE(platform.openedUrls.empty());
        }
    }
}

TEST_F(StartupTest, OpensTheRememberedTemplateAtTheRememberedPart) {
    install("Armchair.kova", testing::compatibleTemplateMovie());
    install("My.Sofa.kova", testing::compatibleTemplateMovie());
    store(keys::kTemplate, "My.Sofa.kova");
    store(keys::kPart, "2");
    auto app = start();
    ASSERT_FALSE(result);
    // Armchair.kova sorts first, so the remembered template has index 1.
    EXPECT_EQ(app->templates().selectedIndex(), 1);
    // The title takes the file name up to its first dot, so "My.Sofa.kova" shows as "My".
    EXPECT_EQ(app->window().windowTitle(), "My - Tintara 3");
    // Parts count from 0 and movie frames from 1, so part 2 is frame 3.
    EXPECT_EQ(app->window().mainPlayer().getVariable("_currentframe"), "3");
    EXPECT_EQ(stored(keys::kTemplate), "My.Sofa.kova");
    EXPECT_EQ(stored(keys::kPart), "2");
    EXPECT_EQ(app->templates().paths(),
              QStringList({programFolder + "/Armchair.kova", programFolder + "/My.Sofa.kova"}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartupTest, ChoosesTheFirstCompatibleTemplate) {
    struct Case {
        const char* remembered;
        std::vector<std::string> versions;  // of A.kova, B.kova, C.kova; "-" defines none
        int expected;                       // -1: none is compatible
    };
    const Case cases[] = {
        {"a.kova", {"2", "2", "2"}, 0},   // letter case differs: no match, the first is taken
        {"C.kova", {"2", "2", "2"}, 2},
        {"Gone.kova", {"2", "2", "2"}, 0},
        {"A.kova", {"2.0", "2", "2"}, 1},
        {"C.kova", {"02", " 2", "3"}, -1},
        {"B.kova", {"-", "x", "2"}, 2},
        {"C.kova", {"2", "2", "1"}, 0},
    };
    for (const Case& c : cases) {
        QDir(programFolder).removeRecursively();
        QDir().mkpath(programFolder);
        const char* names[] = {"A.kova", "B.kova", "C.kova"};
        for (int i = 0; i < 3; ++i) {
            testing::Variables vars;
            // "-" leaves the variable out of the movie altogether, which is another case than a
            // wrong value such as "x".
            if (c.versions[std::size_t(i)] != "-") vars.push_back({"templatecodeversion", c.versions[std::size_t(i)]});
            install(names[i], testing::templateMovie(vars));
        }
        store(keys::kTemplate, c.remembered);
        platform.messages.clear();
        auto app = start();
        if (c.expected < 0) {
            EXPECT_EQ(result, Application::kExitNormal) << c.remembered;
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, Application::noTemplateMessage());
        } else {
            EXPECT_FALSE(result) << c.remembered;
            EXPECT_EQ(app->templates().selectedIndex(), c.expected) << c.remembered;
            // The template actually opened replaces the remembered name, also when it was only the
            // fallback.
            EXPECT_EQ(stored(keys::kTemplate), names[c.expected]);
        }
    }
}

TEST_F(StartupTest, EyedropperSettingShowsTheStrip) {
    install("A.kova", testing::compatibleTemplateMovie());
    {
        auto app = start();  // a fresh store
        ASSERT_FALSE(result);
        EXPECT_TRUE(app->window().showsEyedropperTool());
        EXPECT_FALSE(app->window().strip()->isHidden());
        // The default is written back, so the setting exists after the first start.
        EXPECT_EQ(stored(keys::kShowEyedropperTool), "1");
    }
    // The block above has ended the first program, so the setting changes while none is running.
    store(keys::kShowEyedropperTool, "0");
    {
        auto app = start();
        ASSERT_FALSE(result);
        EXPECT_TRUE(app->window().strip()->isHidden());
        EXPECT_EQ(stored(keys::kShowEyedropperTool), "0");
    }
    store(keys::kShowEyedropperTool, "yes");
    {
        std::unique_ptr<Application> app;
        // The start runs inside the call so that its failure lines are caught; app is declared
        // outside to outlive the lambda.
        const QStringList failures = testing::failureLinesOf([&] { app = start(); });
        EXPECT_EQ(result, Application::kExitStartFailure);
        // Messages are not cleared in this test, so a count of one also shows that the two starts
        // before were silent.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(platform.messages[0].text, "Sorry, Tintara 3 is unable to start!");
        EXPECT_EQ(failures, QStringList(R"(starting: reading the setting "Last Time"/"Show Eyedropper Tool": it is no 0 or 1)"));
    }
}

TEST_F(StartupTest, AWorkingFolderThatCannotBeMadeIsAStartFailureWithItsCause) {
    install("A.kova", testing::compatibleTemplateMovie());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    // A plain file takes the folder's name, so the folder cannot be made.
    writeWholeFile(cache + "/work", "a file where the folder belongs");
    std::unique_ptr<Application> app;
    const QStringList failures = testing::failureLinesOf([&] { app = start(); });
    EXPECT_EQ(result, Application::kExitStartFailure);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Sorry, Tintara 3 is unable to start!");
    EXPECT_EQ(failures, QStringList("starting: preparing the working folder " + cache + "/work: no plain folder"));
}

TEST_F(StartupTest, OnlyRegularFilesAreTemplates) {
    install("A.kova", testing::compatibleTemplateMovie());
    install(".Hidden.kova", testing::compatibleTemplateMovie());
    ASSERT_TRUE(QFile::link("/dev/zero", programFolder + "/B.kova"));
    ASSERT_EQ(mkfifo(QFile::encodeName(programFolder + "/C.kova").constData(), 0600), 0);
    // The remembered name is the FIFO, so the start must pass over it and still find a regular
    // file.
    store(keys::kTemplate, "C.kova");
    auto app = start();  // returns: nothing waits on the FIFO or the device
    EXPECT_FALSE(result);
    // A hidden file counts as a template here, although the import leaves hidden deliveries alone.
    // The link and the FIFO are missing from the list.
    EXPECT_EQ(app->templates().names(), QStringList({".Hidden.kova", "A.kova"}));
}

// The template is there, so a start that overlooked the switch would go on and make the working
// folder. The second switch also has blanks around it and mixed letter case.
TEST_F(StartupTest, RegistrationSwitchesEndBeforeAnythingIsWritten) {
    install("A.kova", testing::compatibleTemplateMovie());
    for (const char* line : {"-setupkovafiles", " -UnSetupKovaFiles  "}) {
        auto app = start(line);
        EXPECT_EQ(result, Application::kExitNormal);
        EXPECT_FALSE(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/work"));
        EXPECT_TRUE(platform.messages.empty());
    }
}

// Four starts share the same user folders, so their order matters: without an executable,
// registering, removing, and a plain start that registers again.
TEST_F(StartupTest, EveryStartRegistersWithTheDesktopUnlessToldToRemoveIt) {
    const QString entry = folders.data() + "/applications/tintara3.desktop";
    executable = folders.root() + "/bin/tintara3";
    auto app = start("-setupkovafiles");  // no executable there: nothing is registered
    EXPECT_FALSE(QFileInfo::exists(entry));

    QDir().mkpath(folders.root() + "/bin");
    writeWholeFile(executable, "program");
    app = start("-setupkovafiles");
    EXPECT_EQ(result, Application::kExitNormal);
    // The path is quoted because it may hold blanks; %u is where the desktop puts the one file or
    // address to open.
    EXPECT_TRUE(readWholeFile(entry, 4096).contains("Exec=\"" + executable.toUtf8() + "\" %u\n"));
    app = start(" -UNSETUPKOVAFILES ");
    EXPECT_EQ(result, Application::kExitNormal);
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(folders.config() + "/mimeapps.list"));

    install("A.kova", testing::compatibleTemplateMovie());
    // The entry was removed just before, so finding it again shows that a start without any switch
    // registers too.
    app = start();
    EXPECT_FALSE(result);
    EXPECT_TRUE(QFileInfo::exists(entry));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartupTest, TemplateFileAlreadyInTheProgramFolderOpensAtPartZero) {
    install("A.kova", testing::compatibleTemplateMovie());
    install("B.kova", testing::compatibleTemplateMovie());
    store(keys::kTemplate, "A.kova");
    store(keys::kPart, "2");
    // Quoted, as a path with blanks would arrive. It wins over the remembered A.kova.
    auto app = start("\"" + programFolder + "/B.kova\"");
    ASSERT_FALSE(result);
    EXPECT_EQ(app->templates().selectedIndex(), 1);
    // The stored part 2 belonged to the remembered template, so it is reset for the one named on
    // the command line.
    EXPECT_EQ(stored(keys::kPart), "0");
    EXPECT_EQ(app->window().mainPlayer().getVariable("_currentframe"), "1");
}

// The import runs before the argument is looked at. The path in the program folder therefore
// exists by then, while the one in NewTemplates is gone and the remembered A.kova opens at part 2.
TEST_F(StartupTest, AFileNamedOnTheCommandLineIsLookedForAfterTheDeliveredTemplatesAreMovedIn) {
    struct Case {
        const char* what;
        QString argument;
        int selected;   // in A.kova, B.kova
        const char* part;
    };
    const Case cases[] = {
        {"moved into the program folder: opened at part 0", programFolder + "/B.kova", 1, "0"},
        {"moved away: a normal start", programFolder + "/NewTemplates/B.kova", 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left B.kova in the program folder, so the folder is built anew.
        QDir(programFolder).removeRecursively();
        QDir().mkpath(programFolder + "/NewTemplates");
        install("A.kova", testing::compatibleTemplateMovie());
        // Delivered as a bare movie, where install would have packed it.
        writeWholeFile(programFolder + "/NewTemplates/B.kova", testing::compatibleTemplateMovie());
        store(keys::kTemplate, "A.kova");
        store(keys::kPart, "2");
        platform.messages.clear();
        auto app = start(c.argument);
        ASSERT_FALSE(result);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(app->templates().names(), QStringList({"A.kova", "B.kova"}));
        EXPECT_EQ(app->templates().selectedIndex(), c.selected);
        EXPECT_EQ(stored(keys::kPart), c.part);
    }
}

class ClosingTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // Without a compatible template the start would end at once and leave no window to close.
        install("A.kova", testing::compatibleTemplateMovie());
    }
    // Sorted by name, so the tests can compare whole lists.
    QStringList workFiles() { return QDir(TempFolder()).entryList(QDir::Files, QDir::Name); }
};

// The name decides what is deleted: 123.jpg, with three digits after the base, goes, while 12.jpg,
// with two, stays. The effects movie stays as well.
TEST_F(ClosingTest, ClosingDeletesTheWorkingImagesOnly) {
    auto app = start();
    ASSERT_FALSE(result);
    writeWholeFile(app->workingImageBase() + "123.jpg", "x");
    writeWholeFile(app->workingImageBase() + "12.jpg", "x");
    EXPECT_TRUE(app->window().close());
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(workFiles(), QStringList({"KOVAEffects.swf", "KovaImport12.jpg"}));
}

TEST_F(ClosingTest, UnsavedChangesAskFirst) {
    auto app = start();
    ASSERT_FALSE(result);
    writeWholeFile(app->workingImageBase() + "123.jpg", "x");
    app->window().setPictureChanged(true);

    // Cancel, and Yes with the save dialog cancelled, keep the window.
    platform.answers = {MessageAnswer::Cancel, MessageAnswer::Yes};
    EXPECT_FALSE(app->window().close());
    EXPECT_FALSE(app->window().close());
    EXPECT_FALSE(app->ended());
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Do you want to save?");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNoCancel);

    // Yes with a file written closes.
    platform.saveAnswer = folders.root() + "/saved.jpg";
    platform.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(app->window().close());
    EXPECT_TRUE(QFileInfo(*platform.saveAnswer).isFile());
    EXPECT_TRUE(app->ended());
    // The working image survived both refused attempts and goes only with the close that succeeds.
    EXPECT_EQ(workFiles(), QStringList({"KOVAEffects.swf"}));
}

// The program ends whatever the answer, so the question offers Yes and No without Cancel. Even a
// cancelled save does not hold it back.
TEST_F(ClosingTest, ScreenSizeChangeOffersUnsavedWorkForSavingThenEnds) {
    const QString screenMessage = "Sorry, Tintara 3 does not support screen size change while running.";
    const QString saved = folders.root() + "/saved.jpg";
    struct Case {
        const char* what;
        bool changed;
        std::vector<MessageAnswer> answers;
        bool save;  // the save dialog chooses a file
        QStringList messages;
        bool written;
    };
    const Case cases[] = {
        {"no changes", false, {}, false, {screenMessage}, false},
        {"No", true, {MessageAnswer::No}, true, {"Do you want to save?", screenMessage}, false},
        {"Yes", true, {MessageAnswer::Yes}, true, {"Do you want to save?", screenMessage}, true},
        {"Yes, save cancelled", true, {MessageAnswer::Yes}, false, {"Do you want to save?", screenMessage}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file an earlier case may have saved, which would otherwise pass for this
        // one's.
        QFile::remove(saved);
        platform.messages.clear();
        // Set before the start, as the case before left another size behind.
        platform.screen = {0, 0, 1280, 1024};
        auto app = start();
        ASSERT_FALSE(result);
        writeWholeFile(app->workingImageBase() + "123.jpg", "x");
        app->window().setPictureChanged(c.changed);
        platform.answers = {c.answers.begin(), c.answers.end()};
        // The "No" case has a file to offer too, so a file found afterwards would mean that the
        // answer was ignored.
        platform.saveAnswer = c.save ? std::optional<QString>(saved) : std::nullopt;
        // Screen changes while the question is up are not asked about again.
        platform.whileMessageIsUp = [&](const testing::ShownMessage& m) {
            if (m.text == "Do you want to save?") platform.changeScreen({0, 0, 800, 600});
        };
        platform.changeScreen(platform.screen);  // the same size: nothing happens
        EXPECT_FALSE(app->ended());
        platform.changeScreen({0, 0, 1024, 768});
        platform.whileMessageIsUp = nullptr;
        EXPECT_TRUE(app->ended());
        QStringList texts;
        for (const auto& m : platform.messages) texts << m.text;
        EXPECT_EQ(texts, c.messages);
        // The notice about the screen comes last, after any question about saving.
        EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
        if (c.changed) {
            EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
        }
        EXPECT_EQ(QFileInfo(saved).isFile(), c.written);
        // Unlike an ordinary close, this ending keeps the working image, even when the picture was
        // saved.
        EXPECT_EQ(workFiles(), QStringList({"KOVAEffects.swf", "KovaImport123.jpg"}));
    }
}

}  // namespace
}  // namespace tintara::app
