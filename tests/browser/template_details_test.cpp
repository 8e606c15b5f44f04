/*
 * Checks what the browser shows and does once a template is chosen. The details player runs the
 * template's movie: its root variables fill the text fields, and its commands fill the option
 * list, the part list and the size. Choosing a part moves that player to the part's frame, and OK
 * hands the file path and part index to the host. A separate preview player shows the same movie
 * in preview mode. The fake host and platform record loads, messages and opened pages for the
 * tests to compare.
 */
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "browser/template_preview.h"
#include "browser_fixture.h"
#include "movie/player.h"
#include "movie_builder.h"
#include "platform/player_widget.h"
#include "template_source.h"

namespace tintara::browser::testing {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;

class Details : public BrowserTest {
protected:
    // Opens the browser on the installed templates and chooses one by title.
    void show(const QString& title) {
        // An open browser is kept, so a second show() in one test changes the selection in the
        // same window. The tests on text left over from the previous template depend on this.
        if (!command.browser()) {
            ASSERT_TRUE(open());
        }
        choose(list("List2"), title);
    }
    QComboBox* parts() { return control<QComboBox>("Combo1"); }
    QStringList partNames() {
        QStringList out;
        for (int i = 0; i < parts()->count(); ++i) out << parts()->itemText(i);
        return out;
    }
    void choosePart(int index) {
        parts()->setCurrentIndex(index);
        // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
        // signal is sent by hand.
        emit parts()->activated(index);
    }
    QString detailsVariable(const char* name) {
        // getVariable() gives an empty optional for a variable that is not set; "undefined" makes
        // that readable in a failed comparison.
        return command.browser()->detailsPlayer().getVariable(QString::fromLatin1(name)).value_or("undefined");
    }
};

TEST_F(Details, FieldsComeFromTheMovieAndAMissingVariableKeepsTheTextBefore) {
    install("Full.kova", variablesMovie({{"category", "Seats"},
                                         {"title", "Sofa"},
                                         {"price", "Free"},
                                         {"description", "A plain sofa.\nThree seats."},
                                         {"objectmakersitename", "Sample Furniture"},
                                         {"templatemakersitename", "Tintara Samples"},
                                         {"templatecodeversion", "2"}}));
    install("Sparse.kova", variablesMovie({{"category", "Tables"}, {"title", "Table"}, {"templatecodeversion", "two"}}));
    install("Old.kova", variablesMovie({{"category", "Tables"}, {"title", "Desk"}, {"templatecodeversion", "1"}}));
    show("Sofa");
    EXPECT_TRUE(control<QLineEdit>("Text1")->isEnabled());
    const std::pair<const char*, const char*> full[] = {
        {"Text1", "Sofa"}, {"Text2", "Free"}, {"Text3", "A plain sofa.\nThree seats."}, {"Text4", "Seats"},
        {"Text5", "Sample Furniture"}, {"Text7", "Tintara Samples"},
    };
    for (const auto& [name, text] : full) EXPECT_EQ(field(name), text) << name;
    EXPECT_EQ(command.browser()->templateCodeVersion(), "2");

    // The second movie sets no price, description or maker names, so those four fields still show
    // the sofa's. Only title and category change.
    show("Table");
    const std::pair<const char*, const char*> sparse[] = {
        {"Text1", "Table"}, {"Text2", "Free"}, {"Text3", "A plain sofa.\nThree seats."}, {"Text4", "Tables"},
        {"Text5", "Sample Furniture"}, {"Text7", "Tintara Samples"},
    };
    for (const auto& [name, text] : sparse) EXPECT_EQ(field(name), text) << name;
    // The version alone falls back: to "0" when it is no number.
    EXPECT_EQ(command.browser()->templateCodeVersion(), "0");
    show("Desk");
    EXPECT_EQ(command.browser()->templateCodeVersion(), "1");
    // A template announcing no part leaves the part list disabled.
    EXPECT_FALSE(parts()->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("Text1")->isReadOnly());
}

TEST_F(Details, HandlesTheDetailsPlayersCommands) {
    // Commands are matched without regard to case. Frame 0 adds options and a size; frame 1 clears
    // the options, so only "After Clear" remains. Parts "One" and "Two" come from frames 1 and 2.
    // Frame 3 selects index 1, which is "Two", and so "Three" and "Four" come too late to be
    // listed, while the last frame's size still replaces "512 x 512".
    install("Commands.kova",
            frameMovie({
                {{{"category", "C"}, {"title", "Commands"}},
                 {{"additem", "Colour&colour&wall"}, {"ADDITEM", "Colour&other&file"}, {"additem", "Floor"},
                  {"SetSize", "512 x 512"}}},
                {{}, {{"clearitems", ""}, {"additem", "After Clear&x&colour"}, {"addpart", "One"}}},
                {{}, {{"AddPart", "Two"}, {"unknown", "x"}}},
                {{}, {{"selectpart", "1"}, {"addpart", "Three"}}},
                {{}, {{"addpart", "Four"}, {"setsize", "64x32"}}},
            }));
    show("Commands");
    EXPECT_EQ(texts(list("List1")), QStringList({"After Clear"}));
    // "selectpart" chose part 1 at once and ended the collecting.
    EXPECT_EQ(partNames(), QStringList({"One", "Two"}));
    EXPECT_EQ(parts()->currentIndex(), 1);
    EXPECT_FALSE(command.browser()->collectingParts());
    EXPECT_TRUE(parts()->isEnabled());
    EXPECT_EQ(field("Text6"), "64x32");  // the frames stepped after the choice still speak
}

TEST_F(Details, OptionsAreAddedOnceAndTheSizeOnlyWhenSent) {
    // "Colour" is sent twice with different data after the first "&". The name alone decides, so
    // it is listed once.
    install("A.kova", frameMovie({{{{"category", "C"}, {"title", "A"}},
                                   {{"additem", "Colour&colour&wall"}, {"additem", "Colour&x&file"}, {"setsize", "10 x 20"}}}}));
    install("B.kova", frameMovie({{{{"category", "C"}, {"title", "B"}}, {{"additem", "Other"}}}}));
    show("A");
    EXPECT_EQ(texts(list("List1")), QStringList({"Colour"}));
    EXPECT_EQ(field("Text6"), "10 x 20");
    show("B");
    // No "clearitems", no "setsize": the list grows and the size stays.
    EXPECT_EQ(texts(list("List1")), QStringList({"Colour", "Other"}));
    EXPECT_EQ(field("Text6"), "10 x 20");
}

// Frame k (from 0) announces part "P<k>", sends its size and sets "shown".
QByteArray partsMovie(int frames, bool sizeOnEveryFrame = true) {
    std::vector<FrameScript> script;
    for (int k = 0; k < frames; ++k) {
        FrameScript frame;
        if (k == 0) frame.variables = {{"category", "C"}, {"title", "Parts"}, {"templatecodeversion", "2"}};
        frame.variables.push_back({"shown", "frame " + std::to_string(k)});
        frame.commands.push_back({"addpart", "P" + std::to_string(k)});
        // With sizeOnEveryFrame false, frame 2 is the one that stays silent about its size; the
        // test of part choices relies on that number.
        if (sizeOnEveryFrame || k != 2) frame.commands.push_back({"setsize", std::to_string(k) + " x " + std::to_string(k)});
        script.push_back(frame);
    }
    return frameMovie(script);
}

TEST_F(Details, AFirstFramesPartIsListedFirstAndEntryKShowsFrameK) {
    install("Parts.kova", partsMovie(5, false));
    show("Parts");
    EXPECT_EQ(partNames(), QStringList({"P0", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(parts()->currentIndex(), -1);
    // No "selectpart" was sent, so the collecting is still open after the last frame. The user's
    // first choice of a part ends it, as the last check of this test shows.
    EXPECT_TRUE(command.browser()->collectingParts());
    // The order goes back as well as forward, so an entry must lead to its own frame from wherever
    // the player stands.
    for (int k : {3, 0, 4}) {
        SCOPED_TRACE(k);
        choosePart(k);
        EXPECT_EQ(detailsVariable("shown"), QString("frame %1").arg(k));
        EXPECT_EQ(field("Text6"), QString("%1 x %1").arg(k));
    }
    // A frame that sends no size shows "0 x 0".
    choosePart(2);
    // The part chosen before was 4, which showed "4 x 4". Choosing a part therefore resets the
    // size first, unlike choosing another template, where the old size stays.
    EXPECT_EQ(field("Text6"), "0 x 0");
    EXPECT_FALSE(command.browser()->collectingParts());
}

TEST_F(Details, SampleTemplatesListTheirParts) {
    for (const char* name : {"Sofa", "Wardrobe"}) {
        SCOPED_TRACE(name);
        const auto source =
            kovamake::readTemplateSource(std::filesystem::path(TINTARA_SOURCE_DIR) / "templates" / name);
        const auto movie = kovamake::buildTemplateMovie(source);
        install(QString(name) + ".kova", QByteArray(reinterpret_cast<const char*>(movie.data()), qsizetype(movie.size())));
        QStringList expected;
        for (const auto& part : source.parts) expected << QString::fromStdString(part.name);
        ASSERT_TRUE(open());
        // Each round installs one more template, and the flat list keeps the order of
        // installation, so the last entry is the one just added. Its title is read from the list
        // because the movie sets it.
        choose(list("List2"), list("List2")->item(list("List2")->count() - 1)->text());
        EXPECT_EQ(partNames(), expected);
        command.browser()->close();
    }
}

TEST_F(Details, OkLoadsOnlyTheSecondVersionAtTheChosenPart) {
    install("Old.kova", variablesMovie({{"category", "C"}, {"title", "Old"}, {"templatecodeversion", "1"}}));
    const QString parts = install("Parts.kova", partsMovie(4));
    ASSERT_TRUE(open());
    // Set beforehand so that the test can tell a refused OK, which must leave the flag alone, from
    // a load, which clears it.
    host.changed = true;
    QPushButton* ok = control<QPushButton>("Command1");

    // Nothing selected: the version is "0".
    ok->click();
    show("Old");
    ok->click();
    ASSERT_EQ(host.fakePlatform.messages.size(), 2u);
    for (const auto& m : host.fakePlatform.messages) {
        EXPECT_EQ(m.text, "Unable to load template!");
        EXPECT_EQ(m.icon, MessageIcon::Critical);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(host.loads.empty());
    EXPECT_TRUE(host.changed);
    ASSERT_TRUE(command.browser());

    show("Parts");
    choosePart(2);
    QPointer<Form4> form = command.browser();
    ok->click();
    // The part travels as text holding its index in the list, not its name: index 2 is sent as
    // "2", not "P2".
    EXPECT_EQ(host.loads, (std::vector<std::pair<QString, QString>>{{parts, "2"}}));
    EXPECT_FALSE(host.changed);
    // The closed window is removed by a deferred delete, which waits for the event loop. No loop
    // runs in the test, so the pending deletes are delivered here; the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);  // closed and gone

    // Without a part chosen, part 0.
    ASSERT_TRUE(open());
    show("Parts");
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(host.loads.back(), std::make_pair(parts, QString("0")));
}

TEST_F(Details, CancelAndEscapeCloseTheBrowserAndLoadNothing) {
    install("A.kova", variablesMovie({{"category", "C"}, {"title", "A"}, {"templatecodeversion", "2"}}));
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        QPointer<Form4> form = open();
        ASSERT_TRUE(form);
        show("A");
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            control<QPushButton>("Command2")->click();
        // Delivers the deferred delete, as no event loop runs here. Without it the window would
        // still exist when the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form);
    }
    EXPECT_TRUE(host.loads.empty());
}

TEST_F(Details, PreviewPlaysTheTemplateInPreviewModeAndTakesNoInput) {
    // The rate of 30 differs from the fixture's default of 12, so the check below shows that the
    // rate comes from the movie.
    install("A.kova", frameMovie({{{{"category", "C"}, {"title", "A"}}, {}}}, 30));
    show("A");
    TemplatePreview& preview = command.browser()->preview();
    platform::PlayerWidget& player = preview.player();
    EXPECT_EQ(player.getVariable("previewmode"), "1");
    EXPECT_EQ(player.getVariable("title"), "A");
    // Only the preview is told about preview mode. The details player runs the same movie without
    // that variable.
    EXPECT_FALSE(command.browser()->detailsPlayer().getVariable("previewmode"));
    EXPECT_DOUBLE_EQ(player.player().frameRate(), 30.0);
    EXPECT_FALSE(player.isEnabled());
    EXPECT_EQ(preview.size(), QSize(81, 81));  // 1215 twips at 15 twips a pixel
    // Larger in one direction and smaller in the other: the size must be fixed both ways, not just
    // limited at one end.
    preview.resize(300, 20);
    EXPECT_EQ(preview.size(), QSize(81, 81));
    EXPECT_EQ(player.size(), QSize(78, 78));
}

TEST_F(Details, MakerLinksAndGetMoreOpenTheirPages) {
    install("A.kova", variablesMovie({{"category", "C"},
                                      {"title", "A"},
                                      {"objectmakersite", "  https://example.com/objects/ "},
                                      {"templatemakersite", "file:///etc/passwd"}}));
    install("B.kova", variablesMovie({{"category", "C"}, {"title", "B"}}));
    show("A");
    // The address is stored with spaces around it and must be opened without them. The other
    // maker's address has the file scheme, so its button opens nothing, and the count stays at
    // one.
    control<QToolButton>("Command3")->click();
    control<QToolButton>("Command4")->click();  // not a web address: nothing opens
    ASSERT_EQ(host.fakePlatform.openedUrls.size(), 1u);
    EXPECT_EQ(host.fakePlatform.openedUrls[0], QUrl("https://example.com/objects/"));
    show("B");
    // The second template sets no addresses. Unlike the text fields, the links are not kept from
    // the template before: if they were, Command3 would open the first page again and the count
    // would be two.
    control<QToolButton>("Command3")->click();
    control<QToolButton>("Command4")->click();
    EXPECT_EQ(host.fakePlatform.openedUrls.size(), 1u);
    control<QPushButton>("Command5")->click();
    ASSERT_EQ(host.fakePlatform.openedUrls.size(), 2u);
    // Only the path is compared, so the test does not depend on the host name.
    EXPECT_EQ(host.fakePlatform.openedUrls[1].path(), "/templates/");
    EXPECT_TRUE(host.fakePlatform.messages.empty());
}

}  // namespace
}  // namespace tintara::browser::testing
