// The real program, started from a copy of the built executable in a program
// folder of its own, with its own configuration, data and cache folders. Its
// message boxes are answered and its screen driven through the test hooks of
// a debug build.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/template_container.h"
#include "app/whole_file.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/template_movies.h"

namespace {

using namespace tintara;
namespace keys = platform::settings;

const QString kBuiltProgram = QStringLiteral(TINTARA_BINARY_DIR "/bin/tintara3");

TEST(ProgramCommandLine, VersionAndHelpPrintAndExitWithoutADisplay) {
    struct Case {
        const char* argument;
        QStringList starts;  // what the printed lines begin with, in order
    };
    // Entries hold only the start of each line, so the wording after it may change, but the number
    // and order of lines may not.
    const Case cases[] = {
        {"--version", {"Tintara 3 3."}},
        {"--help",
         {"Usage: tintara3 ", "  (none) ", "  FILE.kova ", "  kovatp:LINK ", "  -setupkovafiles ",
          "  -unsetupkovafiles ", "  --version ", "  --help "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");  // no display needed
        env.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(env);
        program.start(kBuiltProgram, {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Stops on a mismatch, since the loop below indexes both lists with one counter.
        ASSERT_EQ(lines.size(), c.starts.size());
        for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(c.starts[i])) << lines[i].toStdString();
        EXPECT_TRUE(program.readAllStandardError().isEmpty());
    }
}

#ifdef TINTARA_TEST_HOOKS

// Runs a copy of the program in a throwaway folder tree and talks to it over standard input and
// output. A test installs movies and stores settings, calls start(), sends commands, waits for
// printed lines and ends with finish(). Lines collect in output until a test or state() clears
// them.
class ProgramTest : public ::testing::Test {
protected:
    // Declared first because the folders below are initialised from it. Members are destroyed in
    // reverse order, so the process goes before its folder does.
    QTemporaryDir root;
    QDir program{root.filePath("program")};
    QString config = root.filePath("config");
    QString cache = root.filePath("cache");
    QProcess process;
    QStringList output;  // lines the program printed
    // Read by start() when it builds the environment, so a test has to set it beforehand; the same
    // holds for display.
    QString answers;
    QString display;  // another X display than the test's own

    void SetUp() override {
        for (const char* d : {"program", "config", "cache", "data", "home"}) QDir().mkpath(root.filePath(d));
        ASSERT_TRUE(QFile::copy(kBuiltProgram, program.filePath("tintara3")));
        QFile::setPermissions(program.filePath("tintara3"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Points this process's user settings at the folder that start() passes as
        // XDG_CONFIG_HOME, so test and program work on the same files.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }
    void TearDown() override {
        // A failed ASSERT leaves the test early with the program still running; it has to be gone
        // before its folder is removed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void install(const QString& name, const QByteArray& movie) {
        app::writeWholeFile(program.filePath(name), app::packMovie(movie));
    }
    void store(const platform::SettingKey& key, const QString& value) {
        platform::SettingsStore("tintara3").write(key, value);
    }
    QString stored(const platform::SettingKey& key) { return platform::SettingsStore("tintara3").read(key); }
    QDir work() const { return QDir(cache + "/tintara3/work"); }

    void start(const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("XDG_CACHE_HOME", cache);
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("HOME", root.filePath("home"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        env.insert("TINTARA_TEST_HOOKS", "1");
        env.insert("TINTARA_TEST_ANSWERS", answers);
        env.insert("LSAN_OPTIONS", "suppressions=" TINTARA_SOURCE_DIR "/tests/e2e/lsan.supp");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root.path());
        process.start(program.filePath("tintara3"), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    void readOutput() {
        while (process.canReadLine()) output << QString::fromUtf8(process.readLine()).trimmed();
    }
    // Waits for a line starting with prefix; the line, or empty when none came.
    QString waitFor(const QString& prefix, int ms = 30000) {
        QDeadlineTimer deadline(ms);
        // The search begins at the oldest kept line, so one read during an earlier wait is still
        // found. For the same reason, waiting again for a repeated prefix needs output cleared
        // first.
        qsizetype seen = 0;
        for (;;) {
            readOutput();
            for (; seen < output.size(); ++seen)
                if (output[seen].startsWith(prefix)) return output[seen];
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
                // The program may have printed its last lines and exited after the read above, so
                // one more pass is made before giving up.
                readOutput();
                for (; seen < output.size(); ++seen)
                    if (output[seen].startsWith(prefix)) return output[seen];
                return {};
            }
            process.waitForReadyRead(100);
        }
    }
    bool printed(const QString& prefix) {
        readOutput();
        return std::any_of(output.begin(), output.end(), [&](const QString& l) { return l.startsWith(prefix); });
    }
    void send(const QByteArray& command) {
        process.write(command + "\n");
        process.waitForBytesWritten(5000);
    }
    // Discards earlier output, then collects the reply up to "state end". The first word after
    // "state " is the key and the rest is the value: "state caption Sofa - Tintara 3" gives
    // caption the value "Sofa - Tintara 3". Without a complete reply the map is empty.
    QMap<QString, QString> state() {
        output.clear();
        send("state");
        QMap<QString, QString> values;
        if (waitFor("state end").isEmpty()) return values;
        for (const QString& line : output) {
            if (!line.startsWith("state ")) continue;
            QString rest = line.mid(6);
            values[rest.section(' ', 0, 0)] = rest.section(' ', 1);
        }
        return values;
    }
    // Also reads what was printed up to the exit, so printed() can be used afterwards to show that
    // a line never came.
    int finish() {
        EXPECT_TRUE(process.waitForFinished(30000));
        readOutput();
        return process.exitCode();
    }
};

// Splits at blanks and commas, so "7680,1920" gives 7680 and 1920. A missing state value gives an
// empty list, which callers must not index.
QList<int> numbers(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts)) out << part.toInt();
    return out;
}

TEST_F(ProgramTest, NoTemplateAnsweredNoEndsWithoutAWindow) {
    answers = "no";
    start();
    EXPECT_FALSE(waitFor("message warning No compatible template files found. Do you wish to download some?").isEmpty());
    EXPECT_EQ(finish(), 0);
    EXPECT_FALSE(printed("shown"));
    EXPECT_FALSE(printed("openurl"));
}

TEST_F(ProgramTest, NoTemplateAnsweredYesOpensTheDownloadPage) {
    answers = "yes";
    start();
    QString opened = waitFor("openurl ");
    EXPECT_TRUE(opened.endsWith("/templates/")) << opened.toStdString();
    EXPECT_EQ(finish(), 0);
    EXPECT_FALSE(printed("shown"));
}

TEST_F(ProgramTest, OnlyIncompatibleTemplatesLeadToThePrompt) {
    // Both count as incompatible: "2.0" is not accepted for "2", and the second movie declares no
    // version.
    install("A.kova", tintara::testing::templateMovie({{"templatecodeversion", "2.0"}}));
    install("B.kova", tintara::testing::templateMovie({}));
    answers = "no";
    start();
    EXPECT_FALSE(waitFor("message warning No compatible").isEmpty());
    EXPECT_EQ(finish(), 0);
    EXPECT_FALSE(printed("shown"));
}

TEST_F(ProgramTest, OpensTheRememberedTemplateWithItsCaption) {
    install("Armchair.kova", tintara::testing::compatibleTemplateMovie());
    install("Sofa.Red.kova", tintara::testing::compatibleTemplateMovie());
    store(keys::kTemplate, "Sofa.Red.kova");
    store(keys::kPart, "1");
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    // The caption takes the file name only up to its first dot, so "Sofa.Red.kova" becomes "Sofa".
    EXPECT_EQ(state()["caption"], "Sofa - Tintara 3");
    EXPECT_EQ(stored(keys::kTemplate), "Sofa.Red.kova");
    EXPECT_EQ(stored(keys::kPart), "1");
    send("close");
    EXPECT_EQ(finish(), 0);
}

TEST_F(ProgramTest, StoredNameInOtherLetterCaseAndIncompatibleOnesAreSkipped) {
    // The version is not compared as a number, or "02" would pass. The stored name refers to this
    // file in another letter case, so the program falls back to Sofa.kova and stores that name
    // instead.
    install("Armchair.kova", tintara::testing::templateMovie({{"templatecodeversion", "02"}}));
    install("Sofa.kova", tintara::testing::compatibleTemplateMovie());
    store(keys::kTemplate, "armchair.kova");
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    EXPECT_EQ(state()["caption"], "Sofa - Tintara 3");
    EXPECT_EQ(stored(keys::kTemplate), "Sofa.kova");
    send("close");
    EXPECT_EQ(finish(), 0);
}

TEST_F(ProgramTest, DeliveredTemplatesAreMovedAndPacked) {
    const QByteArray v6 = tintara::testing::compatibleTemplateMovie();
    movie::swf::MovieWriter fws({.version = 6});
    auto plain = fws.finish();
    const QByteArray uncompressed(reinterpret_cast<const char*>(plain.data()), qsizetype(plain.size()));
    QDir delivered(program.filePath("NewTemplates"));
    QDir().mkpath(delivered.path());
    app::writeWholeFile(delivered.filePath("Sofa.kova"), v6);
    app::writeWholeFile(delivered.filePath("Flat.kova"), uncompressed);
    // A named pipe matches the template name pattern but is not a regular file, and opening it for
    // reading could block. It has to stay where it is while the two movies are moved.
    ASSERT_EQ(mkfifo(QFile::encodeName(delivered.filePath("x.kova")).constData(), 0600), 0);
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    EXPECT_EQ(state()["caption"], "Sofa - Tintara 3");
    QByteArray packed = app::readWholeFile(program.filePath("Sofa.kova"), 1 << 24);
    // Packing adds five bytes to this movie, and unpacking gives it back unchanged. The
    // uncompressed movie below is moved without being packed.
    EXPECT_EQ(packed.size(), v6.size() + 5);
    EXPECT_EQ(app::unpackContainer(packed), v6);
    EXPECT_EQ(app::readWholeFile(program.filePath("Flat.kova"), 1 << 24), uncompressed);
    EXPECT_EQ(delivered.entryList(QDir::Files | QDir::System), QStringList({"x.kova"}));
    send("close");
    EXPECT_EQ(finish(), 0);
}

TEST_F(ProgramTest, ClosingRemovesTheWorkingImagesOnly) {
    install("Sofa.kova", tintara::testing::compatibleTemplateMovie());
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    // Only names with exactly three characters after "KovaImport" are removed, digits or not: 123
    // and abc go, while 12 and 1234 stay.
    for (const char* name : {"KovaImport123.jpg", "KovaImportabc.jpg", "KovaImport12.jpg", "KovaImport1234.jpg", "other.jpg"})
        app::writeWholeFile(work().filePath(name), "x");
    send("close");
    EXPECT_EQ(finish(), 0);
    QStringList left = work().entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"KOVAEffects.swf", "KovaImport12.jpg", "KovaImport1234.jpg", "other.jpg"}));
}

TEST_F(ProgramTest, ScreenSizeChangeEndsAndDeletesNothing) {
    install("Sofa.kova", tintara::testing::compatibleTemplateMovie());
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    app::writeWholeFile(work().filePath("KovaImport123.jpg"), "x");
    send("screen 800 600");
    EXPECT_FALSE(
        waitFor("message information Sorry, Tintara 3 does not support screen size change while running.").isEmpty());
    EXPECT_EQ(finish(), 0);
    // An ordinary close would have removed this name, so its survival shows that ending on a
    // screen change skips the clean-up.
    EXPECT_TRUE(QFileInfo::exists(work().filePath("KovaImport123.jpg")));
}

TEST_F(ProgramTest, LayoutFollowsTheMovieAndTheEyedropperSetting) {
    install("Sofa.kova", tintara::testing::compatibleTemplateMovie());
    // The empty entry leaves the setting unwritten and so tests the default, which shows the
    // strip; "0" hides it.
    for (const char* setting : {"", "0"}) {
        if (*setting) store(keys::kShowEyedropperTool, setting);
        output.clear();
        start();
        ASSERT_FALSE(waitFor("shown").isEmpty());
        QMap<QString, QString> s = state();
        QList<int> tpp = numbers(s["tpp"]);
        ASSERT_EQ(tpp.size(), 2);
        QList<int> client = numbers(s["client"]);
        QList<int> movie = numbers(s["movie"]);
        // Compares with the terminating null character, not the digit: true for the empty entry,
        // false for "0".
        bool strip = *setting == 0;
        // Height below the movie in the movie's units; the strip adds 375. With a divisor of 15,
        // 750 makes 50 pixels and 1125 makes 75.
        int extra = strip ? 750 + 375 : 750;
        EXPECT_EQ(client[0], qRound(movie[0] / double(tpp[0]))) << setting;
        EXPECT_EQ(client[1], qRound((movie[1] + extra) / double(tpp[1]))) << setting;
        EXPECT_EQ(numbers(s["strip"])[0], strip ? 1 : 0) << setting;
        for (const char* row : {"Command1_", "Command2_"}) {
            QList<int> first = numbers(s[QString(row) + "0"]);
            // Element 0 is the left edge and element 2 the width, so their sum is the right edge
            // of the row's last button.
            QList<int> last = numbers(s[QString(row) + "2"]);
            EXPECT_EQ(first[0], 0);
            EXPECT_EQ(last[0] + last[2], client[0]) << "the row covers the movie's width";
        }
        EXPECT_EQ(stored(keys::kShowEyedropperTool), strip ? "1" : "0");
        send("close");
        EXPECT_EQ(finish(), 0);
    }
}

TEST_F(ProgramTest, SavingAtClosingCanBeCancelledAndASavedTextureClosesWithoutAsking) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINTARA_BINARY_DIR "/bin/KitchenWall.kova"),
                            program.filePath("KitchenWall.kova")));
    const QString picked = root.filePath("picked.bmp");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    ASSERT_TRUE(picture.save(picked, "BMP"));
    answers = "yes";
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    send("open " + picked.toUtf8());
    send("item 0");  // the picture panel
    ASSERT_FALSE(waitFor("done item").isEmpty());
    EXPECT_EQ(state()["changed"], "1");

    // Yes to "Do you want to save?", then the save dialog cancelled: the program runs on.
    output.clear();
    // No file name has been sent for the save dialog yet, so it ends as cancelled and the change
    // must stay unsaved.
    send("close");
    EXPECT_FALSE(waitFor("message warning Do you want to save?").isEmpty());
    EXPECT_FALSE(waitFor("dialog save").isEmpty());
    QMap<QString, QString> s = state();
    EXPECT_EQ(s["visible"], "1");
    EXPECT_EQ(s["changed"], "1");

    // The upper-case extension must still select JPEG, and the 32 by 32 picture must come out at
    // the template's size.
    const QString saved = root.filePath("out.JPG");
    send("save " + saved.toUtf8());
    send("saveas");
    ASSERT_FALSE(waitFor("done saveas").isEmpty());
    EXPECT_EQ(state()["changed"], "0");
    QImageReader jpeg(saved);
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(512, 512));  // the template's declared size

    output.clear();
    send("close");
    EXPECT_EQ(finish(), 0);
    // The prefix covers every kind of message box. Output was cleared just before closing, so the
    // earlier save question cannot match.
    EXPECT_FALSE(printed("message"));
    EXPECT_EQ(work().entryList({"KovaImport*.jpg"}, QDir::Files), QStringList());
}

TEST_F(ProgramTest, RegistersWithTheDesktopAndInstallsAFileItIsHandedAsAnAddress) {
    const QString elsewhere = root.filePath("My Downloads");
    QDir().mkpath(elsewhere);
    app::writeWholeFile(elsewhere + "/Sofa.kova", app::packMovie(tintara::testing::compatibleTemplateMovie()));
    // What a file manager passes for the desktop entry's %u.
    start({QUrl::fromLocalFile(elsewhere + "/Sofa.kova").toString()});
    EXPECT_FALSE(waitFor("message information Template installed sucessfully.").isEmpty());
    EXPECT_EQ(finish(), 0);
    EXPECT_FALSE(printed("shown"));
    EXPECT_TRUE(QFileInfo::exists(program.filePath("Sofa.kova")));
    QFile entry(root.filePath("data/applications/tintara3.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The surrounding line breaks make this match a whole line, with the program's path in quotes
    // so that blanks in it do not split it.
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"" + program.filePath("tintara3").toUtf8() + "\" %u\n"));
}

TEST_F(ProgramTest, AScreenChangeWhileTheColourDialogIsOpenEndsWithoutRunningWhatFollowsIt) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINTARA_BINARY_DIR "/bin/KitchenWall.kova"),
                            program.filePath("KitchenWall.kova")));
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    send("colour wait");
    send("item 1");  // the worktop's colour: the colour dialog opens and stays open
    ASSERT_FALSE(waitFor("dialog colour").isEmpty());
    send("screen 800 600");
    EXPECT_FALSE(
        waitFor("message information Sorry, Tintara 3 does not support screen size change while running.").isEmpty());
    EXPECT_EQ(finish(), 0);
    // Checked after finish(), which has read the last output, so a late "done item" would be seen.
    EXPECT_FALSE(printed("done item")) << "the part action went on after the dialog";
    QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tintara", "tintara3");
    EXPECT_FALSE(store.childGroups().contains("Custom Colours")) << "the dialog's custom colours were stored";
}

// An X server of the given screen size with a window manager that frames its
// windows by reparenting them, as desktops do; stopped with the test.
class FramingDisplay {
public:
    // Returns early when a tool is missing or the server does not come up; ready() then stays
    // false and the test is skipped.
    explicit FramingDisplay(QSize screen) {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (xvfb.isEmpty() || openbox.isEmpty()) return;
        // Spreads test processes running at once over displays 300 to 699: process 12345 starts at
        // 300 + 345 = 645. Numbers with a lock file are passed over.
        int n = 300 + int(QCoreApplication::applicationPid() % 400);
        while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) ++n;
        name_ = QStringLiteral(":%1").arg(n);
        server_.start(xvfb, {name_, "-screen", "0", QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                             "-nolisten", "tcp"});
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000)) return;
        const QString ready = dir_.filePath("ready");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name_);
        env.insert("HOME", dir_.path());
        manager_.setProcessEnvironment(env);
        // The window manager runs the startup command itself, so the file appearing shows that it
        // is up and not merely launched.
        manager_.start(openbox, {"--startup", "touch " + ready});
        ready_ = QTest::qWaitFor([&] { return QFileInfo::exists(ready); }, 10000);
    }
    ~FramingDisplay() {
        // The window manager is a client of the server, so it is stopped first.
        for (QProcess* p : {&manager_, &server_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }
    bool ready() const { return ready_; }
    QString name() const { return name_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    QProcess manager_;
    QString name_;
    bool ready_ = false;
};

TEST_F(ProgramTest, TheFirstTemplatesSizeIsFittedOnTheScreenWithTheWindowManagersFrame) {
    FramingDisplay screen({1024, 768});
    if (!screen.ready()) GTEST_SKIP() << "needs Xvfb and openbox";
    display = screen.name();
    // The stage is 4:3, but the script asks for a 2048x512 picture, which is 4:1. The movie keeps
    // its width of 7680 and its height becomes 7680 / 4 = 1920.
    movie::swf::MovieWriter writer({.version = 6, .stage = {0, 7680, 0, 5760}, .frameRate = 12, .compressed = true});
    writer.doAction(movie::swf::Assembler()
                        .Push("templatecodeversion", "2")
                        .SetVariable()
                        .fscommand("setsize", "2048x512")
                        .Stop());
    writer.showFrame();
    auto bytes = writer.finish();
    install("Wide.kova", QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    start();
    ASSERT_FALSE(waitFor("shown").isEmpty());
    // 1024 pixels and the frame do not fit on the 1024-pixel screen: halved twice.
    QDeadlineTimer deadline(20000);
    // Fitting may go on after "shown" is printed, so the state is polled until the size settles or
    // time runs out.
    QString movie;
    while (!deadline.hasExpired() && (movie = state()["movie"]) != "7680,1920") QTest::qWait(100);
    EXPECT_EQ(movie, "7680,1920");
    // 2048 is halved to 1024, which would fill the screen exactly but leave no room for the frame,
    // and then to 512.
    EXPECT_EQ(numbers(state()["client"])[0], 512);
    send("close");
    EXPECT_EQ(finish(), 0);
}

#endif  // TINTARA_TEST_HOOKS

}  // namespace
