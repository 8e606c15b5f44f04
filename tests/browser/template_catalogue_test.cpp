/*
 * Checks how the browser turns the main window's template files into its lists. Each test installs
 * small movies that set root variables, opens the browser through the command, and reads the
 * widgets by name. List2 is the flat list in file order; List6 holds the categories and List7 the
 * titles of the chosen one, and Check2 switches between the two views. Selections must carry over
 * between the views, and the stored settings decide which view opens.
 */
#include <QFile>

#include "browser_fixture.h"
#include "platform/settings_keys.h"

namespace tintara::browser::testing {
namespace {

namespace keys = platform::settings;

// An empty argument leaves the variable out of the movie altogether, so the tests can stand for a
// template that never sets its category or title.
QByteArray entry(const std::string& category, const std::string& title) {
    std::vector<std::pair<std::string, std::string>> vars;
    if (!category.empty()) vars.push_back({"category", category});
    if (!title.empty()) vars.push_back({"title", title});
    return variablesMovie(vars);
}

using Catalogue = BrowserTest;

TEST_F(Catalogue, CategoriesAreOneWhenTheirComparedFormsAreEqual) {
    // file, category, title; in the order of the main window's list.
    const struct {
        const char* file;
        const char* category;
        const char* title;
    } templates[] = {
        {"A.kova", "Living Room", "Sofa"},  {"B.kova", "livingroom", "Armchair"},
        {"C.kova", "Chairs\\Wood", "Stool"}, {"D.kova", "LIVING ROOM", "Lamp"},
        {"E.kova", "chairs/wood", "Bench"},  {"F.kova", "Chairs Wood", "Rocker"},
    };
    // Letter case and spaces do not count, and a backslash equals a slash, so six templates make
    // three categories. "Chairs Wood" stays apart from "Chairs\Wood" because dropping a space does
    // not make a separator.
    for (const auto& t : templates) install(t.file, entry(t.category, t.title));
    ASSERT_TRUE(open());
    QListWidget* list6 = list("List6");
    // Each category once, as the first template wrote it, in alphabetical order.
    EXPECT_EQ(texts(list6), QStringList({"Chairs Wood", "Chairs\\Wood", "Living Room"}));
    // categories() is not merged: it keeps one entry per listed template, in file order and in
    // each template's own spelling.
    EXPECT_EQ(command.browser()->categories(),
              QStringList({"Living Room", "livingroom", "Chairs\\Wood", "LIVING ROOM", "chairs/wood", "Chairs Wood"}));

    control<QCheckBox>("Check2")->setChecked(true);
    const struct {
        const char* category;
        QStringList titles;
    } views[] = {
        {"Living Room", {"Sofa", "Armchair", "Lamp"}},
        {"Chairs\\Wood", {"Stool", "Bench"}},
        {"Chairs Wood", {"Rocker"}},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.category);
        choose(list6, view.category);
        EXPECT_EQ(texts(list("List7")), view.titles);
        // The first title is chosen, and its details show.
        EXPECT_EQ(selected(list("List7")), view.titles.first());
        EXPECT_EQ(selected(list("List2")), view.titles.first());
        EXPECT_EQ(field("Text1"), view.titles.first());
    }
}

TEST_F(Catalogue, ListsTitlesOrFileNamesAndLeavesOutWhatItCannotList) {
    // Without a title the file name stands in, cut at its first dot: "Sofa.Big.kova" is listed as
    // "Sofa".
    const QString sofa = install("Sofa.Big.kova", entry("Seats", ""));           // no title
    install("Plain.kova", entry("", "Uncategorised"));                           // no category
    installRaw("Broken.kova", QByteArray("not a template container at all"));  // no container
    installRaw("Empty.kova", QByteArray());
    const QString lamp = install("Lamp.kova", entry("Lights", "Desk Lamp"));
    ASSERT_TRUE(open());
    EXPECT_EQ(texts(list("List2")), QStringList({"Sofa", "Desk Lamp"}));
    EXPECT_EQ(command.browser()->paths(), QStringList({sofa, lamp}));
    EXPECT_EQ(command.browser()->titles(), QStringList({"Sofa", "Desk Lamp"}));
    EXPECT_EQ(texts(list("List6")), QStringList({"Lights", "Seats"}));
    // Files that cannot be unpacked or have no category are passed over silently; one bad file
    // must not bring up a message box or keep the others from being listed.
    EXPECT_TRUE(host.fakePlatform.messages.empty());
    // Nothing is selected: the fields wait, disabled, for a choice.
    EXPECT_EQ(selectedRow(list("List2")), -1);
    EXPECT_FALSE(control<QLineEdit>("Text1")->isEnabled());
    EXPECT_EQ(command.browser()->templateCodeVersion(), "0");
}

TEST_F(Catalogue, TwoTemplatesWithOneTitleAreFoundByTheFirst) {
    install("A.kova", variablesMovie({{"category", "Beds"}, {"title", "Bed"}, {"price", "10"}}));
    install("B.kova", variablesMovie({{"category", "Beds"}, {"title", "Bed"}, {"price", "20"}}));
    install("C.kova", variablesMovie({{"category", "Beds"}, {"title", "Cot"}, {"price", "30"}}));
    ASSERT_TRUE(open());
    control<QCheckBox>("Check2")->setChecked(true);
    choose(list("List6"), "Beds");
    // Choosing the category has already selected the first "Bed". Moving to "Cot" first makes the
    // later choice a real change, so the price must go from 30 to 10.
    choose(list("List7"), "Cot");
    EXPECT_EQ(field("Text2"), "30");
    // The second "Bed" in the category view selects the first in the flat list.
    choose(list("List7"), "Bed", 1);
    // The views are linked by title, and the first match wins. The second "Bed" costs 20, yet row
    // 0 is selected and its price, 10, is shown.
    EXPECT_EQ(selectedRow(list("List2")), 0);
    EXPECT_EQ(field("Text2"), "10");
}

TEST_F(Catalogue, BothViewsPointAtTheSameTemplateAndCategorizedIsStoredAtEveryClick) {
    install("A.kova", entry("Kitchen", "Cupboard"));
    install("B.kova", entry("Bath", "Tub"));
    install("C.kova", entry("bath", "Basin"));  // spelled another way: the same category
    install("D.kova", entry("Kitchen", "Table"));
    ASSERT_TRUE(open());
    QCheckBox* check2 = control<QCheckBox>("Check2");

    // Chosen in the flat list before the switch. "Basin" spells its category "bath", so the
    // category view has to find the entry "Bath", written by "Tub", and then select "Basin" within
    // it rather than the first title.
    choose(list("List2"), "Basin");
    check2->setChecked(true);
    EXPECT_EQ(host.store.read(keys::kCategorized), "1");
    EXPECT_FALSE(list("List6")->isHidden());
    EXPECT_TRUE(list("List2")->isHidden());
    EXPECT_EQ(selected(list("List6")), "Bath");
    EXPECT_EQ(texts(list("List7")), QStringList({"Tub", "Basin"}));
    EXPECT_EQ(selected(list("List7")), "Basin");

    choose(list("List6"), "Kitchen");
    choose(list("List7"), "Table");
    check2->setChecked(false);
    EXPECT_EQ(host.store.read(keys::kCategorized), "0");
    EXPECT_TRUE(list("List6")->isHidden());
    EXPECT_EQ(selected(list("List2")), "Table");
    EXPECT_EQ(field("Text1"), "Table");
}

TEST_F(Catalogue, OpensOnTheCurrentTemplateInTheViewLastStored) {
    install("Cupboard.kova", entry("Kitchen", "Cupboard"));
    install("Tub.kova", entry("Bath", "Tub"));
    install("Sink.kova", entry("Bath", "Basin"));  // its title is not its file name
    install("Basin.kova", entry("Bath", "Bowl"));
    // The current template is looked up by its file name among the titles. Index 1, Tub.kova, is
    // titled "Tub" and is found; index 2, used further down, is Sink.kova with the title "Basin",
    // and no title reads "Sink".
    host.current = 1;
    host.store.write(keys::kCategorized, "1");
    ASSERT_TRUE(open());
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(list("List2")->isHidden());
    EXPECT_EQ(selected(list("List6")), "Bath");
    EXPECT_EQ(texts(list("List7")), QStringList({"Tub", "Basin", "Bowl"}));
    EXPECT_EQ(selected(list("List7")), "Tub");
    EXPECT_EQ(field("Text1"), "Tub");
    command.browser()->close();

    // A current template whose title differs from its file name is not found.
    host.current = 2;
    host.store.write(keys::kCategorized, "0");
    ASSERT_TRUE(open());
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(selectedRow(list("List2")), -1);
    EXPECT_FALSE(control<QLineEdit>("Text1")->isEnabled());
}

TEST_F(Catalogue, StoredChoicesThatCannotBeTakenGiveTheFirstOnes) {
    install("A.kova", entry("Kitchen", "Cupboard"));
    // Of these values only "1" ticks the box; other numbers such as "2" and "99999" leave it
    // clear. For the sorting, "2" and "x" fall back to index 0, but "-1" is kept as -1.
    const struct {
        const char* categorized;
        const char* sortBy;
        bool checked;
        int sortIndex;
    } cases[] = {
        {"1", "1", true, 1}, {"0", "0", false, 0}, {"yes", "2", false, 0},
        {"2", "x", false, 0}, {"99999", "-1", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.categorized) + " / " + c.sortBy);
        host.store.write(keys::kCategorized, c.categorized);
        host.store.write(keys::kSortBy, c.sortBy);
        ASSERT_TRUE(open());
        EXPECT_EQ(control<QCheckBox>("Check2")->isChecked(), c.checked);
        EXPECT_EQ(command.browser()->sortChoice(), c.sortIndex);
        // The sort choice is read, never written.
        EXPECT_EQ(host.store.read(keys::kSortBy), c.sortBy);
        // The stored values are read on opening, so the browser must be closed before the next
        // case.
        command.browser()->close();
    }
}

TEST_F(Catalogue, LaterOpeningsReadOnlyTheFilesThatChanged) {
    install("A.kova", entry("Kitchen", "Cupboard"));
    const QString b = install("B.kova", entry("Bath", "Tub"));
    install("C.kova", entry("", "Uncategorised"));
    ASSERT_TRUE(open());
    command.browser()->close();
    const int firstOpening = host.unpacks;
    // All three files are unpacked, including the uncategorised one that is not listed. The next
    // opening unpacks none, so the outcome for a left-out file is remembered as well.
    EXPECT_EQ(firstOpening, 3);

    ASSERT_TRUE(open());
    EXPECT_EQ(host.unpacks, firstOpening);
    EXPECT_EQ(texts(list("List2")), QStringList({"Cupboard", "Tub"}));
    command.browser()->close();

    // Rewritten (another size) and removed files are read again.
    app::writeWholeFile(b, app::packMovie(entry("Bath", "Roll-Top Bathtub")));
    QFile::remove(host.templatePath("A.kova"));
    ASSERT_TRUE(open());
    EXPECT_EQ(texts(list("List2")), QStringList({"Roll-Top Bathtub"}));
    // One unpacking for the rewritten B.kova and one attempt at the removed A.kova, which is still
    // in the host's list. C.kova is unchanged and not read again.
    EXPECT_EQ(host.unpacks, firstOpening + 2);
}

}  // namespace
}  // namespace tintara::browser::testing
