// kovarender run as a user runs it, on the sample templates the build compiles:
// what --list prints, part changes by item name seen in the picture, vector
// rendering at another scale, a jobs file with a bad row, every bad input's
// message, and jobs in parallel giving the pictures of jobs one at a time.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

#include "app/template_container.h"
#include "support/temp_folder.h"
#include "support/template_movies.h"

namespace {

const QString kBin = QStringLiteral(TINTARA_BINARY_DIR "/bin/");
// Built from kBin, so it must stay below it: constants of one source file are initialised from top
// to bottom.
const QString kSofa = kBin + QStringLiteral("Sofa.kova");

struct Outcome {
    // Stays apart from the statuses 0 and 1 that the tests expect, so a crash cannot pass for a
    // refusal.
    int status = -1;
    QString out, err;
};

Outcome kovarender(const QStringList& arguments) {
    QProcess process;
    // The arguments go to the program as a list, without a shell, so a name with a space such as
    // "Fabric Picture" needs no quotes.
    process.start(kBin + QStringLiteral("kovarender"), arguments);
    // Up to two minutes, well over Qt's default of 30 seconds, because one run may render a whole
    // jobs file.
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The lines kovarender itself wrote to standard error (not Qt's own notes).
QStringList messages(const QString& err) {
    QStringList lines;
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("kovarender: "))) lines << line;
    return lines;
}

class Kovarender : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not meet each other's files. It is
    // emptied first as well as afterwards, because a run that crashed never reached TearDown.
    void SetUp() override {
        const std::string name = std::string("kovarender-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = QString::fromStdString(tintara::testing::processTempFolder(name).string());
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
    }
    void TearDown() override { QDir(folder_).removeRecursively(); }
    QString file(const QString& name) const { return QDir(folder_).filePath(name); }
    // Returns the path so that a call can stand right in an argument list. The file is closed when
    // f goes out of scope, before the caller starts a program that reads it.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file(name);
    }
    // One flat colour, stored without loss, so a test knows the exact value to look for. The
    // format is named outright and does not depend on the file's ending; --image takes JPEG,
    // bitmap or GIF.
    QString picture(const QString& name, QColor colour) const {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(file(name), "BMP"));
        return file(name);
    }

    QString folder_;
};

// Compares channel by channel and ignores alpha. With the default tolerance a red of 249 still
// counts as 255, and 248 does not.
bool near(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(Kovarender, ListsPartsItemsSizesAndDetailsAsJson) {
    const Outcome run = kovarender({QStringLiteral("--list"), kSofa});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Output that is not JSON gives an empty object here, which the check of the number of parts
    // then catches before the parts are indexed.
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["details"]["title"].toString(), "Three-Seat Sofa");
    EXPECT_EQ(root["details"]["category"].toString(), "Living Room");
    EXPECT_EQ(root["details"]["objectmakersitename"].toString(), "Sample Furniture");
    const QJsonArray parts = root["parts"].toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0]["name"].toString(), "Front");
    EXPECT_EQ(parts[1]["name"].toString(), "Side");
    EXPECT_EQ(parts[2]["name"].toString(), "Back");
    EXPECT_EQ(parts[2]["items"][1]["caption"].toString(), "Front View");
    EXPECT_EQ(parts[0]["width"].toInt(), 512);
    EXPECT_EQ(parts[0]["height"].toInt(), 384);
    const QJsonArray items = parts[0]["items"].toArray();
    ASSERT_EQ(items.size(), 6);
    // Compares the whole object, so an additional key fails too. The parentheses are needed
    // because the commas inside braces would otherwise split the macro's arguments.
    EXPECT_EQ(items[0].toObject(), (QJsonObject{{"caption", "Frame"}, {"kind", "colour"}, {"target", "framecolour"}}));
    EXPECT_EQ(items[2]["kind"].toString(), "separator");
    EXPECT_EQ(items[3]["kind"].toString(), "file");
    EXPECT_EQ(items[5]["kind"].toString(), "goto");
}

TEST_F(Kovarender, ColourImageAndGradientByItemNameShowInThePicture) {
    // Sofa, part 1: the frame colour fills (40, 120) to (472, 320), under the
    // shading from y = 300; the fabric slot lies at (70, 90) to (442, 160).
    const QString green = picture("green.bmp", QColor(0, 200, 0));
    Outcome run = kovarender({kSofa, "-o", file("image.png"), "--colour", "Frame=#FF0000", "--image",
                          "Fabric Picture=" + green});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QImage image(file("image.png"));
    ASSERT_EQ(image.size(), QSize(512, 384));
    // (50, 250) lies in the frame, left of the slot's x = 70 and above the shading's y = 300, so
    // the colour arrives unmixed. (250, 125) is near the middle of the slot.
    EXPECT_TRUE(near(image.pixelColor(50, 250), QColor(255, 0, 0))) << image.pixelColor(50, 250).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(250, 125), QColor(0, 200, 0))) << image.pixelColor(250, 125).name().toStdString();

    // Left to right from black to white across the slot's picture.
    run = kovarender({kSofa, "-o", file("gradient.png"), "--gradient", "Fabric Picture=#000000,#FFFFFF,0"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    image = QImage(file("gradient.png"));
    // The slot is 372 wide, so x = 75 is about 1% of the way across, a grey near 3, and x = 437
    // about 99%, near 252. The limits of 30 and 225 leave room for how the gradient is drawn.
    EXPECT_LT(qGray(image.pixel(75, 125)), 30);
    EXPECT_GT(qGray(image.pixel(437, 125)), 225);
    // About 35% and 62% of the way across: the grey must also rise between the ends.
    EXPECT_LT(qGray(image.pixel(200, 125)), qGray(image.pixel(300, 125)));

    run = kovarender({kSofa, "-o", file("plain.jpg"), "--plain", "Fabric Picture=#0000FF", "--quality", "95"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    image = QImage(file("plain.jpg"));
    // Twice the usual tolerance, since JPEG changes colours slightly even at quality 95.
    EXPECT_TRUE(near(image.pixelColor(250, 125), QColor(0, 0, 255), 12));
}

TEST_F(Kovarender, ScaleFourRendersVectorsWithSharpEdges) {
    const Outcome run = kovarender({kSofa, "-o", file("big.png"), "--scale", "4", "--colour", "Frame=#FF0000"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage image(file("big.png"));
    ASSERT_EQ(image.size(), QSize(2048, 1536));
    // The frame's left edge at x = 40 is x = 160 here: across it one row goes from
    // the wall to red with at most one pixel between, where an enlarged
    // picture would blur it over several.
    const QColor wall(0xED, 0xE7, 0xDC), red(255, 0, 0);
    // Counts the pixels that are neither wall nor frame. Row 1000 is y = 250 in the template,
    // above the shading, and the stretch from 150 to 169 ends long before the slot, which starts
    // at 280, so the frame's edge is the one change of colour in it.
    int between = 0;
    for (int x = 150; x < 170; ++x) {
        const QColor c = image.pixelColor(x, 1000);
        if (!near(c, wall) && !near(c, red)) ++between;
    }
    EXPECT_LE(between, 1);
    // The count alone would accept a sharp edge in the wrong place; these two pixels pin it
    // between 159 and 160.
    EXPECT_TRUE(near(image.pixelColor(159, 1000), wall));
    EXPECT_TRUE(near(image.pixelColor(160, 1000), red));
}

TEST_F(Kovarender, SizeStretchesToTheGivenPicture) {
    // 300 x 100 is 3 to 1 where the template is 4 to 3, so the proportions are given up and not
    // padded. Parts count from 1 here: 2 is the entry at index 1 of the list.
    const Outcome run = kovarender({kSofa, "-o", file("wide.bmp"), "--size", "300x100", "--part", "2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(file("wide.bmp")).size(), QSize(300, 100));
}

TEST_F(Kovarender, JobsFileWithABadRowRendersTheOthersAndFails) {
    // The outputs are bare names and are looked for in the test's folder, so they must land beside
    // the jobs file. The third row sets two colours in one field, parted by a semicolon.
    const QString jobs = write("jobs.csv",
                               "template,output,colour,effect\n"
                               "" + kSofa.toUtf8() + ",one.png,Frame=#FF0000,\n" +
                                   kSofa.toUtf8() + ",two.png,Roof=#00FF00,\n" + kSofa.toUtf8() +
                                   ",three.png,\"Frame=#0000FF;Cushions=#00FF00\",brightness=20\n");
    const Outcome run = kovarender({"--jobs", jobs});
    // One bad row is enough for status 1, even though the other two are rendered.
    EXPECT_EQ(run.status, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    // Rows count from 1 below the heading line, and a failed row is reported on standard output
    // among the others. The lines are picked out by pattern, so the order in which they arrive
    // does not matter.
    EXPECT_TRUE(lines.filter(QRegularExpression("^row 2: --colour Roof=#00FF00: part 1 has no item \"Roof\"")).size() == 1)
        << run.out.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^row [13]: wrote ")).size(), 2) << run.out.toStdString();
    EXPECT_TRUE(QImage(file("one.png")).pixelColor(50, 250) == QColor(255, 0, 0));
    EXPECT_FALSE(QFile::exists(file("two.png")));
    EXPECT_EQ(QImage(file("three.png")).size(), QSize(512, 384));
}

TEST_F(Kovarender, JobsInParallelGiveThePicturesOfJobsOneAtATime) {
    const QString green = picture("green.bmp", QColor(0, 200, 0));
    // Writes the same eight jobs under a given prefix, so the two runs differ in their output
    // names and number of workers and do not overwrite each other.
    auto jobsFile = [&](const QString& name, const QString& prefix) {
        QJsonArray jobs;
        for (int i = 0; i < 8; ++i) {
            // Frame colours run from #101010 for job 0 to #808080 for job 7, and scales go 1, 2,
            // 3, 1 and so on. Neighbouring jobs thus differ in size and colour, and state leaking
            // from one into another would show.
            QJsonObject job{{"template", kSofa},
                            {"output", QStringLiteral("%1%2.png").arg(prefix).arg(i)},
                            {"colour", QJsonArray{QStringLiteral("Frame=#%1").arg(0x101010 * (i + 1), 6, 16, QLatin1Char('0'))}},
                            {"scale", 1 + i % 3}};
            // Job 6 takes part 2; of the rest, odd jobs get the picture and even ones a gradient,
            // at 0, 80 and 160 degrees.
            if (i == 6)
                job["part"] = 2;  // which has no picture item
            else if (i % 2)
                job["image"] = "Fabric Picture=" + green;
            else
                job["gradient"] = QStringLiteral("Fabric Picture=#000000,#FFFFFF,%1").arg(i * 40);
            // Jobs 1 and 5, both with a picture, get the effects as well. Job 5 does so at scale
            // 3.
            if (i % 4 == 1) job["effect"] = "blur=30,darkness=80,shadingblur=20";
            jobs.append(job);
        }
        return write(name, QJsonDocument(jobs).toJson());
    };
    const Outcome one = kovarender({"--jobs", jobsFile("one.json", "one"), "--workers", "1"});
    ASSERT_EQ(one.status, 0) << one.out.toStdString() << one.err.toStdString();
    const Outcome all = kovarender({"--jobs", jobsFile("all.json", "all"), "--workers", "8"});
    ASSERT_EQ(all.status, 0) << all.out.toStdString() << all.err.toStdString();
    for (int i = 0; i < 8; ++i) {
        const QImage a(file(QStringLiteral("one%1.png").arg(i))), b(file(QStringLiteral("all%1.png").arg(i)));
        // Two images that failed to load would compare equal, so the first must be shown to exist.
        ASSERT_FALSE(a.isNull());
        // An exact comparison, pixel by pixel, which works because PNG stores without loss.
        EXPECT_TRUE(a == b) << "job " << i;
    }
}

TEST_F(Kovarender, EveryBadInputGetsOneMessageNamingItAndStatusOne) {
    const QString notAPicture = write("notes.jpg", "just some text");
    const QString notAContainer = write("plain.kova", "KOVB and more");
    // A proper container with an old movie inside, so it passes the container check and is stopped
    // by its version.
    const QString oldVersion =
        write("old.kova", tintara::app::packMovie(tintara::testing::templateMovie({{"templatecodeversion", "1"}})));
    const QString out = file("out.png");
    struct Case {
        QStringList arguments;
        QString message;  // a piece of the one line
    };
    // Messages are given as pieces, so the wording around them may change. For --scale 17, 512 x
    // 384 becomes 8704 x 6528, over 8192; 16 would make exactly 8192 wide. A gradient needs an
    // angle after its two colours.
    const Case cases[] = {
        {{kSofa, "-o", out, "--colour", "Roof=#FF0000"}, "--colour Roof=#FF0000: part 1 has no item \"Roof\""},
        {{kSofa, "-o", out, "--colour", "Frame=#GG0000"}, "--colour: \"#GG0000\" is not a colour"},
        {{kSofa, "-o", out, "--colour", "Fabric Picture=#FF0000"}, "is a file item, not colour"},
        {{kSofa, "-o", out, "--image", "Fabric Picture=" + notAPicture}, "not a JPEG, bitmap or GIF picture"},
        {{kSofa, "-o", out, "--image", "Fabric Picture=" + file("missing.jpg")}, "no such file"},
        {{kSofa, "-o", out, "--gradient", "Fabric Picture=#000000,#FFFFFF"}, "--gradient"},
        {{notAContainer, "-o", out}, "not a template (no template container)"},
        {{oldVersion, "-o", out}, "of version \"1\", not of version 2"},
        {{file("none.kova"), "-o", out}, "none.kova"},
        {{kSofa, "-o", out, "--size", "9000x100"}, "--size: 9000 x 100 pixels is over the limit of 8192"},
        {{kSofa, "-o", out, "--scale", "17"}, "--scale: 8704 x 6528 pixels is over the limit"},
        {{kSofa, "-o", file("no/such/folder/out.png")}, "-o "},
        {{kSofa, "-o", file("out.gif")}, "-o " + file("out.gif") + ": the file must end in .jpg, .png or .bmp"},
        {{kSofa, "-o", out, "--effect", "brightness=500"}, "--effect brightness: \"500\" is not a whole number from -99 to 99"},
        {{kSofa, "-o", out, "--effect", "darkness=400,shadingblur=10"}, "--effect darkness"},
        {{kSofa, "-o", out, "--effect", "glow=1"}, "--effect: unknown effect \"glow\""},
        {{kSofa, "-o", out, "--part", "9"}, "--part 9"},
        {{kSofa, "-o", out, "--quality", "0"}, "--quality"},
        {{kSofa, "-o", out, "--bogus", "1"}, "--bogus: unknown option"},
        {{kSofa}, "-o: no output file given"},
        {{"--jobs", file("nojobs.csv")}, "--jobs " + file("nojobs.csv") + ": cannot be read"},
        {{"--list", notAContainer}, "not a template"},
    };
    for (const Case& c : cases) {
        const Outcome run = kovarender(c.arguments);
        const QStringList lines = messages(run.err);
        EXPECT_EQ(run.status, 1) << c.arguments.join(' ').toStdString();
        // Must stop the test when the count is wrong, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1) << c.arguments.join(' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(lines[0].contains(c.message)) << lines[0].toStdString() << "\nwanted: " << c.message.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // Nothing half-written is left beside a failed output.
    EXPECT_EQ(QDir(folder_).entryList({"out*"}, QDir::Files), QStringList());
}

}  // namespace
