// The effects in the real program over a sample template: "Effects..." reads
// the effects layer that every template load puts over it, and no effect makes
// "Templates..." or closing ask to save.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "browser/template_browser.h"
#include "browser/templates_command.h"
#include "editing/effects_command.h"
#include "editing/main_window.h"
#include "effects/effects_dialog.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::app {
namespace {

using effects::Effect;

TEST(EffectsInTheProgram, AppliedEffectsAskNothingBeforeTemplatesOrClosing) {
    tintara::testing::UserFolders folders;
    const QString programFolder = folders.root() + "/program";
    QDir().mkpath(programFolder);
    // The sofa has a shading clip; a second template so the browser has a choice.
    for (const char* name : {"Sofa.kova", "Cushion.kova"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TINTARA_BINARY_DIR "/bin/") + name, programFolder + "/" + name));
    platform::SettingsStore("tintara3").write(platform::settings::kTemplate, "Sofa.kova");
    tintara::testing::FakePlatform platform;
    Application app(platform, ProgramLocation{programFolder, "tintara3"}, QString());
    ASSERT_FALSE(app.start());
    editing::MainWindow& window = app.window();
    window.show();

    window.secondRowButton(1)->click();
    effects::EffectsDialog* form5 = window.effects().dialog();
    ASSERT_NE(form5, nullptr);
    ASSERT_TRUE(form5->isVisible()) << "the template load put the effects layer over it";
    for (Effect e : effects::kEffects) {
        EXPECT_TRUE(form5->bar(e)->isEnabled()) << int(e);
        form5->bar(e)->setValue(e == Effect::Darkness ? 40 : 20);
    }
    EXPECT_EQ(window.mainPlayer().tCurrentFrame(QStringLiteral("_level100.addeffect")), 20);
    form5->okButton()->click();
    EXPECT_TRUE(window.isEnabled());

    window.secondRowButton(0)->click();
    QPointer<browser::Form4> browser = app.templatesCommand().browser();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible()) << "opened without asking to save";
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isEnabled());

    window.close();
    EXPECT_TRUE(app.ended()) << "closed without asking to save";
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace tintara::app
