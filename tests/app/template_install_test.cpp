// Installing templates at start-up from kovatp: links (served by a loopback
// server of the test) and from template files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/template_container.h"
#include "app/template_install.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "editing/main_window.h"
#include "platform/player_widget.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/http_test_server.h"
#include "support/platform_doubles.h"
#include "support/template_movies.h"
#include "support/user_folders.h"

namespace tintara::app {
namespace {

using namespace std::chrono_literals;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using Server = testing::HttpTestServer;
namespace keys = platform::settings;

std::string bytesOf(const QByteArray& bytes) { return bytes.toStdString(); }

// Each start() builds a fresh Application on the same folders, so what one start installs is there
// for the next, and a test can play several runs of the program in a row. The string members are
// built from folders, which therefore has to be declared before them.
class InstallTest : public ::testing::Test {
protected:
    testing::UserFolders folders;
    testing::FakePlatform platform;
    Server server;
    QString programFolder = folders.root() + "/program";
    QString elsewhere = folders.root() + "/downloads";
    const QString programName = "tintara3";
    // Both declare the accepted version but differ in content, so installing one over the other
    // leads to the overwrite question and not to a refusal.
    const QByteArray sofa = packMovie(testing::compatibleTemplateMovie());
    const QByteArray otherSofa = packMovie(testing::templateMovie({{"templatecodeversion", "2"}, {"title", "Red"}}));
    InstallOptions options;

    void SetUp() override {
        QDir().mkpath(programFolder);
        QDir().mkpath(elsewhere);
        // The loopback server is asked directly, whatever proxy the machine has.
        for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(proxy);
        // Short enough for a stalled server to end the test soon, long enough for a busy machine.
        options.download.connect = 5s;
        options.download.idle = 2s;
        options.download.total = 20s;
        // 64 KiB, lowered so that a 100 KiB body is already too large; the template movies served
        // here have to stay below it.
        options.download.maxBytes = 64 * 1024;
        options.progressDelay = 1h;  // no window unless a test asks for one
    }

    // Gives the exit code when start-up ended the program, or nothing when the program would go on
    // running. Old messages are dropped first, so texts() tells about this start alone; answers
    // are left as they are and must be set before the call.
    std::optional<int> start(const QString& commandLine) {
        platform.messages.clear();
        Application app(platform, ProgramLocation{programFolder, programName}, commandLine);
        // The installation runs inside start(), so the options have to be in place before it.
        app.installOptions() = options;
        return app.start();
    }
    QString link(const std::string& path) { return QString::fromStdString("kovatp://" + server.base() + path); }
    // Serving a path again replaces its earlier answer, which is how a test changes a template
    // between two starts.
    void serve(const std::string& path, const QByteArray& body, Server::Kind kind = Server::Kind::Body, int status = 200) {
        server.answer(path, {kind, status, body.toStdString()});
    }

    QStringList texts() const {
        QStringList out;
        for (const auto& m : platform.messages) out << m.text;
        return out;
    }
    // Folders and hidden files are listed too, so a stray temporary file or folder would make the
    // comparisons fail.
    QStringList programFiles() const {
        return QDir(programFolder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Downloads are kept under such names in the work folder until they are installed or refused;
    // the tests expect none to be left after a start.
    QStringList leftDownloads() const {
        return QDir(folders.cache() + "/tintara3/work").entryList({"KovaInstall*"}, QDir::Files);
    }
    QByteArray installed(const QString& name) const { return readWholeFile(programFolder + "/" + name, 1 << 24); }
};

TEST_F(InstallTest, LinkInstallsAndThenFindsTheSameOrAChangedTemplate) {
    serve("/t/Sofa.kova", sofa);
    EXPECT_EQ(start(link("/t/Sofa.kova")), Application::kExitNormal);
    ASSERT_EQ(texts(), QStringList({kInstalledMessage}));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(sofa));

    // The same bytes are served again, so the installed file is recognised as equal and no
    // question is asked.
    EXPECT_EQ(start(link("/t/Sofa.kova")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kSameTemplateMessage}));

    serve("/t/Sofa.kova", otherSofa);
    // No keeps the installed file and still ends the program normally, with no message after the
    // question.
    platform.answers = {MessageAnswer::No};
    EXPECT_EQ(start(link("/t/Sofa.kova")), Application::kExitNormal);
    ASSERT_EQ(texts(), QStringList({kOverwriteQuestion}));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(sofa));

    // Yes goes on to the copy, so the question is followed by the installed message and the bytes
    // are the new ones.
    platform.answers = {MessageAnswer::Yes};
    EXPECT_EQ(start(link("/t/Sofa.kova")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kOverwriteQuestion, kInstalledMessage}));
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(otherSofa));
    EXPECT_EQ(programFiles(), QStringList({"Sofa.kova"}));
    EXPECT_TRUE(leftDownloads().isEmpty());
}

TEST_F(InstallTest, FailedDownloadsInstallNothing) {
    struct Case {
        const char* what;
        Server::Answer answer;
    };
    const std::string big(100 * 1024, 'x');  // over the lowered size limit
    const std::string target = "http://" + server.base() + "/ok.kova";
    // Several of these answers carry a good template as their body, so the status, the broken
    // connection or the stall has to be what stops the installation. The large body comes once
    // with its length told and once without; in the second case the excess shows only while the
    // bytes arrive.
    const Case cases[] = {
        {"not found", {Server::Kind::Body, 404, sofa.toStdString()}},
        {"server error", {Server::Kind::Body, 500, sofa.toStdString()}},
        {"closes early", {Server::Kind::CloseEarly, 200, sofa.toStdString()}},
        {"too large, told", {Server::Kind::Body, 200, big}},
        {"too large, untold", {Server::Kind::NoLength, 200, big}},
        {"stalls", {Server::Kind::Stall, 200, sofa.toStdString()}},
        {"redirect to ftp", {Server::Kind::Redirect, 302, "ftp://" + server.base() + "/ok.kova"}},
        {"redirect to a file", {Server::Kind::Redirect, 302, "file:///etc/hostname"}},
        {"redirect nowhere", {Server::Kind::Redirect, 302, "http://" + server.base() + "/missing"}},
    };
    serve("/ok.kova", sofa);
    for (const Case& c : cases) {
        server.answer("/Sofa.kova", c.answer);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(start(link("/Sofa.kova")), Application::kExitNormal) << c.what;
        // The stalled answer has to end through the idle limit of 2 s, well before the total of 20
        // s.
        EXPECT_LT(std::chrono::steady_clock::now() - began, options.download.total) << c.what;
        ASSERT_EQ(texts(), QStringList({kDownloadFailedMessage})) << c.what;
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(programFiles().isEmpty()) << c.what;
        EXPECT_TRUE(leftDownloads().isEmpty()) << c.what;
    }
}

TEST_F(InstallTest, ADownloadThatNeverStallsStillEndsAtItsTimeLimit) {
    options.download.total = 1s;
    // Bytes keep coming, so the idle limit does not end this one. The body of 50000 bytes is also
    // below the size limit of 65536, which leaves the total time of 1 s to stop it.
    server.answer("/Sofa.kova", {Server::Kind::Trickle, 200, std::string(50000, 'x')});
    EXPECT_EQ(start(link("/Sofa.kova")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kDownloadFailedMessage}));
    EXPECT_TRUE(programFiles().isEmpty());
}

TEST_F(InstallTest, RedirectsAreFollowedFiveTimesAtMost) {
    serve("/r0", sofa);
    // Builds a chain in which /r1 leads to /r0, /r2 to /r1 and so on, so the number in a path is
    // the count of redirects before the template is served. The targets are paths without a host
    // and have to be resolved against the address that sent them.
    for (int i = 1; i <= 6; ++i)
        server.answer("/r" + std::to_string(i), {Server::Kind::Redirect, 302, "/r" + std::to_string(i - 1)});
    EXPECT_EQ(start(link("/r5")), Application::kExitNormal);  // five redirects: the last one serves
    EXPECT_EQ(texts(), QStringList({kInstalledMessage}));
    EXPECT_EQ(programFiles(), QStringList({"r5"}));  // named after the link, not the redirect

    // One redirect more than is followed: a failed download, with nothing installed under the name
    // r6.
    EXPECT_EQ(start(link("/r6")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kDownloadFailedMessage}));
    EXPECT_EQ(programFiles(), QStringList({"r5"}));
}

TEST_F(InstallTest, DownloadsThatAreNoTemplateOfTheVersionAreRefused) {
    // Each of these arrives completely, so the message is about the version and not about the
    // download. One template declares another version and one declares none; the last body is a
    // movie with the right version that lacks the container around it.
    const QByteArray cases[] = {
        "<html><body>Sorry, this template has moved.</body></html>",  // an error page sent as a success
        QByteArray(),
        packMovie(testing::templateMovie({{"templatecodeversion", "3"}})),
        packMovie(testing::templateMovie({})),
        testing::compatibleTemplateMovie(),  // a movie, not packed
    };
    for (const QByteArray& body : cases) {
        serve("/Sofa.kova", body);
        EXPECT_EQ(start(link("/Sofa.kova")), Application::kExitNormal);
        ASSERT_EQ(texts(), QStringList({kWrongVersionMessage})) << body.left(20).toStdString();
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(programFiles().isEmpty());
        EXPECT_TRUE(leftDownloads().isEmpty());
    }
}

TEST_F(InstallTest, LinkWithoutASlashStartsTheProgramWithoutTheImport) {
    // Gives the program a template to open, since this start is expected to run on.
    writeWholeFile(programFolder + "/A.kova", sofa);
    QDir().mkpath(programFolder + "/NewTemplates");
    writeWholeFile(programFolder + "/NewTemplates/B.kova", sofa);
    // With no slash in the link nothing is fetched and no message appears, yet the link still
    // counts: the template waiting in NewTemplates is not imported on this start.
    EXPECT_FALSE(start("kovatp:" + QString::fromStdString(server.base())));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(server.requested().empty());
    EXPECT_TRUE(QFileInfo::exists(programFolder + "/NewTemplates/B.kova"));
}

TEST_F(InstallTest, BackslashesInALinkBecomeSlashes) {
    serve("/dir/Sofa.kova", sofa);
    // After C++ escaping the link reads kovatp:\\host:port\dir\Sofa.kova. The server must see
    // /dir/Sofa.kova, and the file name is what follows the last slash once the backslashes are
    // turned.
    EXPECT_EQ(start(QString::fromStdString("kovatp:\\\\" + server.base() + "\\dir\\Sofa.kova")),
              Application::kExitNormal);
    EXPECT_EQ(server.requested(), std::vector<std::string>({"/dir/Sofa.kova"}));
    EXPECT_EQ(texts(), QStringList({kInstalledMessage}));
    EXPECT_EQ(programFiles(), QStringList({"Sofa.kova"}));
}

TEST_F(InstallTest, LastSegmentsFromTheWebNameNothingOutsideTheProgramFolder) {
    struct Case {
        std::string path;
        const char* installedAs;  // nullptr: refused before anything is fetched
    };
    // The name is taken from the last segment of the path, before any query or fragment. In
    // /a/?/Sofa.kova the path ends at the question mark, so the name is empty and the link is
    // refused. The literals with control characters are split in two because f and a are hex
    // digits and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"/a/..", nullptr},
        {"/a/.", nullptr},
        {"/a/", nullptr},
        {"/a/?name=Sofa.kova", nullptr},
        {"/a/So\x01" "fa.kova", nullptr},
        {"/a/So\x7f" "fa.kova", nullptr},
        {"/a/%2e%2e", "%2e%2e"},  // percent signs are left as they are: a plain name
        {"/a/..%2fevil.kova", "..%2fevil.kova"},
        {"/a/Sofa.kova?from=../../x", "Sofa.kova"},  // query and fragment are no part of the name
        {"/a/Sofa.kova#/../x", "Sofa.kova"},
        {"/a/?/Sofa.kova", nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case, since a Sofa.kova left from an earlier one would bring the
        // message about the same template in place of a new installation.
        QDir(programFolder).removeRecursively();
        QDir().mkpath(programFolder);
        const QStringList rootBefore = QDir(folders.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The server is set up with the path alone: /a/Sofa.kova?from=../../x is served as
        // /a/Sofa.kova. With neither mark in the path, find_first_of gives npos and substr keeps
        // the whole string.
        const std::string served = c.path.substr(0, c.path.find_first_of("?#"));
        serve(served, sofa);
        // Requests add up over the cases, so a refused link is proved by a count that has not
        // grown.
        const size_t askedBefore = server.requested().size();
        EXPECT_EQ(start(link(c.path)), Application::kExitNormal) << c.path;
        // A name that climbed out of the program folder would show up here as a new entry beside
        // it.
        EXPECT_EQ(QDir(folders.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), rootBefore) << c.path;
        if (c.installedAs) {
            EXPECT_EQ(texts(), QStringList({kInstalledMessage})) << c.path;
            EXPECT_EQ(programFiles(), QStringList({c.installedAs})) << c.path;
        } else {
            EXPECT_EQ(texts(), QStringList({kDownloadFailedMessage})) << c.path;
            EXPECT_TRUE(programFiles().isEmpty()) << c.path;
            EXPECT_EQ(server.requested().size(), askedBefore) << c.path;
        }
    }
}

TEST_F(InstallTest, ALongDownloadShowsItsProgressAndCancelStopsIt) {
    // No delay, so even this short download opens the progress window; the fixture's one hour
    // keeps it closed in the other tests.
    options.progressDelay = 0ms;
    serve("/Sofa.kova", sofa);
    EXPECT_EQ(start(link("/Sofa.kova")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kInstalledMessage}));
    EXPECT_EQ(platform.progressWindows, 1);

    // A stalled server that the idle limit would wait on for long: Cancel ends it.
    options.download.idle = 1h;
    options.download.total = 1h;
    server.answer("/Slow.kova", {Server::Kind::Stall, 200, sofa.toStdString()});
    // The double now cancels the download. With the idle and total limits at one hour, the test
    // could not end soon in any other way, and a cancelled download is reported like a failed one.
    platform.cancelDownloads = true;
    EXPECT_EQ(start(link("/Slow.kova")), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kDownloadFailedMessage}));
    // The count runs on over both starts: one window for the finished download, one for the
    // cancelled one.
    EXPECT_EQ(platform.progressWindows, 2);
    EXPECT_EQ(programFiles(), QStringList({"Sofa.kova"}));
    EXPECT_TRUE(leftDownloads().isEmpty());
}

TEST_F(InstallTest, TemplateFileFromElsewhereIsInstalledOnceAndAsksWhenItDiffers) {
    writeWholeFile(elsewhere + "/Sofa.kova", sofa);
    // The path is given in quotes here and without them below; both forms have to lead to the same
    // file.
    EXPECT_EQ(start("\"" + elsewhere + "/Sofa.kova\""), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kInstalledMessage}));
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(sofa));

    EXPECT_EQ(start(elsewhere + "/Sofa.kova"), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kSameTemplateMessage}));

    writeWholeFile(elsewhere + "/Sofa.kova", otherSofa);
    platform.answers = {MessageAnswer::No};
    EXPECT_EQ(start(elsewhere + "/Sofa.kova"), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kOverwriteQuestion}));
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(sofa));
    platform.answers = {MessageAnswer::Yes};
    EXPECT_EQ(start(elsewhere + "/Sofa.kova"), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kOverwriteQuestion, kInstalledMessage}));
    EXPECT_EQ(bytesOf(installed("Sofa.kova")), bytesOf(otherSofa));
}

// A file dropped on the running program's window.
void dropFile(QWidget& window, const QString& path) {
    // The events hold just a pointer to this data, so it has to outlive both sendEvent calls.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // Runs the event loop for a moment; without it the checks after a drop would come before the
    // installation.
    QTest::qWait(50);  // the drop is answered first; the installation follows
}

TEST_F(InstallTest, ATemplateDroppedOnTheWindowIsInstalledAndOpenedWithoutEnding) {
    writeWholeFile(programFolder + "/Sofa.kova", sofa);
    const QByteArray chair = packMovie(testing::templateMovie({{"templatecodeversion", "2"}, {"title", "Chair"}}));
    writeWholeFile(elsewhere + "/Chair.kova", chair);
    writeWholeFile(elsewhere + "/Old.kova", packMovie(testing::templateMovie({{"templatecodeversion", "1"}})));
    // Kept alive in the test, unlike in start(), because a drop needs a program that is still
    // running. The one template in the folder, Sofa, is what it opens.
    Application app(platform, ProgramLocation{programFolder, programName}, QString());
    app.installOptions() = options;
    ASSERT_EQ(app.start(), std::nullopt);
    EXPECT_EQ(app.window().windowTitle(), "Sofa - Tintara 3");

    // A refused template leaves the open one in place and is not copied.
    dropFile(app.window(), elsewhere + "/Old.kova");
    EXPECT_EQ(texts(), QStringList({kWrongVersionMessage}));
    EXPECT_EQ(app.window().windowTitle(), "Sofa - Tintara 3");
    EXPECT_FALSE(QFileInfo::exists(programFolder + "/Old.kova"));

    platform.messages.clear();
    app.window().setPictureChanged(true);
    // Answers are used up in order: the first closes the notice about the installation, the second
    // declines to save. A template that is opened after a drop replaces the edited picture, so the
    // question has to come before the load, and the changed flag is cleared afterwards.
    platform.answers = {MessageAnswer::Ok, MessageAnswer::No};  // installed; not saved
    dropFile(app.window(), elsewhere + "/Chair.kova");
    EXPECT_EQ(texts(), QStringList({kInstalledMessage, "Do you want to save?"}));
    EXPECT_EQ(bytesOf(installed("Chair.kova")), bytesOf(chair));
    EXPECT_EQ(app.window().windowTitle(), "Chair - Tintara 3");
    EXPECT_EQ(app.window().mainPlayer().getVariable("title"), "Chair");
    EXPECT_FALSE(app.window().pictureChanged());
    EXPECT_FALSE(app.ended());
}

TEST_F(InstallTest, WrongVersionFilesAreRefusedWhereverTheyLie) {
    const QByteArray wrong = packMovie(testing::templateMovie({{"templatecodeversion", "1"}}));
    writeWholeFile(elsewhere + "/Old.kova", wrong);
    writeWholeFile(elsewhere + "/Notes.kova", "just some text");
    // A template of another version and a file that is no container get the same refusal.
    for (const QString& name : {QString("Old.kova"), QString("Notes.kova")}) {
        EXPECT_EQ(start(elsewhere + "/" + name), Application::kExitNormal);
        EXPECT_EQ(texts(), QStringList({kWrongVersionMessage}));
        EXPECT_TRUE(programFiles().isEmpty());
    }
    // Already in the program folder: tested before it is opened, and not opened.
    writeWholeFile(programFolder + "/A.kova", sofa);
    writeWholeFile(programFolder + "/Old.kova", wrong);
    // Stored beforehand, so that the check at the end shows that a refused file does not become
    // the remembered template.
    platform::SettingsStore(programName).write(keys::kTemplate, "A.kova");
    EXPECT_EQ(start(programFolder + "/Old.kova"), Application::kExitNormal);
    EXPECT_EQ(texts(), QStringList({kWrongVersionMessage}));
    EXPECT_EQ(platform::SettingsStore(programName).read(keys::kTemplate), "A.kova");
}

// Template movies that declare the version too late: after the first frame, or
// never, because their first frame's script runs until the engine stops it.
QByteArray lateDeclaringMovie(bool runaway) {
    movie::swf::MovieWriter writer({.version = 6, .stage = {0, 2000, 0, 2000}, .frameRate = 12, .compressed = true});
    movie::swf::Assembler first;
    if (runaway) {
        // Two 16-bit numbers, low byte first: 00 01 is 256 and 01 00 is 1.
        const std::uint8_t scriptLimits[] = {0x00, 0x01, 0x01, 0x00};  // depth 256, stopped after 1 s
        writer.rawTag(65, scriptLimits);
        // The jump leads back to its own label, so the declaration behind it is never run,
        // although it stands in the first frame's script.
        first.label("loop").Jump("loop").Push("templatecodeversion", "2").SetVariable();
    }
    // The stop holds playback on the first frame, so the declaration in the second is not reached
    // by playing on. In the runaway movie even this stop is not reached.
    writer.doAction(first.Stop());
    writer.showFrame();
    writer.doAction(movie::swf::Assembler().Push("templatecodeversion", "2").SetVariable().Stop());
    writer.showFrame();
    auto bytes = writer.finish();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

TEST_F(InstallTest, CandidatesThatDeclareTheVersionTooLateAreWrong) {
    // Covers both ways to be late. The runaway movie also shows that a script that does not end by
    // itself cannot hold up the start for good.
    for (bool runaway : {false, true}) {
        writeWholeFile(elsewhere + "/Late.kova", packMovie(lateDeclaringMovie(runaway)));
        EXPECT_EQ(start(elsewhere + "/Late.kova"), Application::kExitNormal);
        EXPECT_EQ(texts(), QStringList({kWrongVersionMessage})) << runaway;
        EXPECT_TRUE(programFiles().isEmpty());
    }
}

TEST_F(InstallTest, FailedCopyIsTheStartFailureAndLeavesNoHalfTemplate) {
    writeWholeFile(elsewhere + "/Sofa.kova", sofa);
    QDir().mkpath(programFolder + "/Sofa.kova");  // a folder in the way: the copy cannot replace it
    // The folder already has the template's name, so the overwrite question comes first and needs
    // a Yes to get as far as the copy.
    platform.answers = {MessageAnswer::Yes};
    // A copy that fails ends with the start failure code, unlike a refused template or a failed
    // download, which end normally.
    EXPECT_EQ(start(elsewhere + "/Sofa.kova"), Application::kExitStartFailure);
    EXPECT_EQ(texts().last(), Application::startFailureMessage());
    // The folder in the way is still the one entry, so no partly written file was left next to it.
    EXPECT_EQ(programFiles(), QStringList({"Sofa.kova"}));
    EXPECT_TRUE(QFileInfo(programFolder + "/Sofa.kova").isDir());
}

}  // namespace
}  // namespace tintara::app
