// "Templates..." in the real program: the browser opens on the main window's
// templates, holds the window while it is open, and OK loads the chosen
// template there at the chosen part.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "browser/template_browser.h"
#include "browser/templates_command.h"
#include "editing/main_window.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::app {
namespace {

namespace swf = movie::swf;
namespace keys = platform::settings;

// A template of three parts whose frame k announces part "<title> k".
QByteArray threePartTemplate(const std::string& title) {
    // The stage is in twips, 20 to the pixel, so 7680 by 5760 is 384 x 288 pixels.
    swf::MovieWriter writer({.version = 6, .stage = {0, 7680, 0, 5760}, .frameRate = 12, .compressed = true});
    for (int k = 0; k < 3; ++k) {
        swf::Assembler script;
        // Each frame stops, so the movie stays on the frame it was sent to and _currentframe can
        // be checked after a load.
        script.Stop();
        // Variables set on the first frame stay set on the later ones, so the title can still be
        // read at part 2.
        if (k == 0)
            script.Push("templatecodeversion", "2").SetVariable().Push("category", "Test").SetVariable()
                .Push("title", title).SetVariable();
        script.fscommand("addpart", title + " " + std::to_string(k));
        writer.doAction(script);
        writer.showFrame();
    }
    const auto bytes = writer.finish();
    // QByteArray copies from the pointer, so the result outlives the local buffer.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The application is declared last and so is destroyed first, while the platform double and the
// folders still exist. Those folders come before programFolder because its initialiser uses them.
class TemplateBrowserTest : public ::testing::Test {
protected:
    tintara::testing::UserFolders folders;
    tintara::testing::FakePlatform platform;
    QString programFolder = folders.root() + "/program";
    std::unique_ptr<Application> app;

    void SetUp() override {
        QDir().mkpath(programFolder);
        for (const char* name : {"Bookcase", "Cupboard"})
            writeWholeFile(programFolder + "/" + name + ".kova", packMovie(threePartTemplate(name)));
        // Written before the application exists, so that start-up opens Cupboard, the second of
        // the two, and a stored choice can be told from a default.
        platform::SettingsStore("tintara3").write(keys::kTemplate, "Cupboard.kova");
        app = std::make_unique<Application>(platform, ProgramLocation{programFolder, "tintara3"}, QString());
        // An empty result means that the program goes on running; a value would be its exit code.
        ASSERT_FALSE(app->start());
        app->window().show();
    }
    browser::Form4* browser() { return app->templatesCommand().browser(); }
    template <typename T>
    T* control(const char* name) {
        // Needs an open browser, since the pointer is used unchecked; the result is null when no
        // child has this name and type.
        return browser()->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(TemplateBrowserTest, OkLoadsTheChosenTemplateAtTheChosenPartAndFreesTheWindow) {
    editing::MainWindow& window = app->window();
    // A changed picture brings up the question about saving; the queued No lets the new template
    // replace it unsaved.
    window.setPictureChanged(true);
    platform.answers = {platform::MessageAnswer::No};
    window.secondRowButton(0)->click();
    ASSERT_TRUE(browser());
    // A QPointer turns null when its object is deleted, which tells a destroyed form from a hidden
    // one.
    QPointer<browser::Form4> form = browser();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(window.isEnabled());  // held while the browser is open
    auto* list2 = control<QListWidget>("List2");
    ASSERT_EQ(list2->count(), 2);
    ASSERT_EQ(list2->selectedItems().size(), 1);
    EXPECT_EQ(list2->selectedItems().first()->text(), "Cupboard");

    list2->setCurrentRow(0);
    auto* parts = control<QComboBox>("Combo1");
    ASSERT_EQ(parts->count(), 3);
    EXPECT_EQ(parts->itemText(0), "Bookcase 0");
    parts->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit parts->activated(2);
    control<QPushButton>("Command1")->click();

    // processEvents leaves deferred deletions alone when no event loop runs, so they are delivered
    // explicitly before the form is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(window.pictureChanged());
    EXPECT_EQ(window.windowTitle(), "Bookcase - Tintara 3");
    EXPECT_EQ(window.mainPlayer().getVariable("title"), "Bookcase");
    // Parts count from 0 and frames from 1: part 2 is frame 3, while the setting keeps "2".
    EXPECT_EQ(window.mainPlayer().getVariable("_currentframe"), "3");
    platform::SettingsStore settings("tintara3");
    EXPECT_EQ(settings.read(keys::kTemplate), "Bookcase.kova");
    EXPECT_EQ(settings.read(keys::kPart), "2");
}

TEST_F(TemplateBrowserTest, CancelKeepsTheTemplateAndFreesTheWindow) {
    editing::MainWindow& window = app->window();
    window.secondRowButton(0)->click();
    ASSERT_TRUE(browser());
    QPointer<browser::Form4> form = browser();
    // Another template is selected first, so the test shows that selecting alone loads nothing.
    control<QListWidget>("List2")->setCurrentRow(0);
    control<QPushButton>("Command2")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.windowTitle(), "Cupboard - Tintara 3");
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace tintara::app
