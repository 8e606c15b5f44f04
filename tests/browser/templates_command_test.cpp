/*
 * Checks opening the template browser from the main window: when the user is first asked to save,
 * the order of the listed templates, and that an ended program shows none. Each test installs
 * template movies, sets flags on the fixture's host, calls open() and then examines the returned
 * form and what the host recorded. A single fixture serves the whole table of save cases, so host
 * state has to be reset before each row.
 */
#include <QPointer>

#include "browser_fixture.h"

namespace tintara::browser::testing {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

using TemplatesButton = BrowserTest;

TEST_F(TemplatesButton, AsksToSaveOnlyUnsavedChangesAndOpensOnlyAfterASuccessfulSave) {
    install("A.kova", variablesMovie({{"category", "C"}, {"title", "A"}}));
    const struct {
        const char* name;
        bool changed;
        std::optional<MessageAnswer> answer;  // nothing: no question
        bool saveSucceeds;
        int saves;
        bool opens;
    } cases[] = {
        {"no changes", false, std::nullopt, true, 0, true},
        {"No", true, MessageAnswer::No, true, 0, true},
        {"Cancel", true, MessageAnswer::Cancel, true, 0, false},
        {"Yes, saved", true, MessageAnswer::Yes, true, 1, true},
        {"Yes, not saved", true, MessageAnswer::Yes, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host outlives the loop pass. Without this reset the second "Yes" row would see the
        // first one's message and a save count of 2.
        host.fakePlatform.messages.clear();
        host.changed = c.changed;
        host.saveSucceeds = c.saveSucceeds;
        host.saves = 0;
        host.held.clear();
        if (c.answer) host.fakePlatform.answers = {*c.answer};
        // QPointer becomes null when the form is deleted, so the visibility check below also holds
        // for a form that is already gone.
        QPointer<Form4> form = open();
        EXPECT_EQ(host.saves, c.saves);
        if (c.answer) {
            ASSERT_EQ(host.fakePlatform.messages.size(), 1u);
            EXPECT_EQ(host.fakePlatform.messages[0].text, "Do you want to save?");
            EXPECT_EQ(host.fakePlatform.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(host.fakePlatform.messages[0].buttons, MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(host.fakePlatform.messages.empty());
        }
        EXPECT_EQ(form && form->isVisible(), c.opens);
        EXPECT_EQ(host.held.size(), c.opens ? 1u : 0u);
        // Opening does not clear the flag; only OK does.
        EXPECT_EQ(host.changed, c.changed);
        if (c.opens) {
            EXPECT_EQ(form->windowTitle(), "Templates...");
            EXPECT_EQ(form->parentWidget(), &host.window);
            form->close();
            // Runs pending deleteLater() calls now, so that a form closed in this row cannot
            // linger into the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // Nothing was started: the main window is free.
            EXPECT_TRUE(host.window.isEnabled());
        }
    }
}

TEST_F(TemplatesButton, ListsTheTemplatesInTheOrderOfTheMainWindowsList) {
    host.files.clear();
    install("Z.kova", variablesMovie({{"category", "C"}, {"title", "Zebra"}}));
    install("A.kova", variablesMovie({{"category", "C"}, {"title", "Ant"}}));
    install("M.kova", variablesMovie({{"category", "C"}}));
    ASSERT_TRUE(open());
    // Installation order, not alphabetical order; M.kova has no title and is listed by its file
    // name without the extension.
    EXPECT_EQ(texts(list("List2")), QStringList({"Zebra", "Ant", "M"}));
}

TEST_F(TemplatesButton, AnEndedProgramShowsNoBrowser) {
    install("A.kova", variablesMovie({{"category", "C"}, {"title", "A"}}));
    host.ended = true;
    EXPECT_FALSE(open() && command.browser()->isVisible());
    EXPECT_TRUE(host.held.empty());
}

}  // namespace
}  // namespace tintara::browser::testing
