#pragma once

// The main window with its part editing, answered through the platform test
// double; movies are made in the test and played by the real main player.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editing/main_window.h"
#include "editing/part_editor.h"
#include "platform/player_widget.h"
#include "platform/settings_store.h"
#include "support/movie_builders.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::editing::testing {

using tintara::testing::FakePlatform;

// Also tells what the colour dialog was opened with, lets the "user" change
// its custom colours, and runs a test's code while a message box is up.
class EditingPlatform : public FakePlatform {
public:
    std::vector<QColor> colourDialogStarts;
    std::vector<CustomColours> offeredCustomColours;
    std::function<void(CustomColours&)> editCustomColours;
    std::function<void(const QString& text)> whileMessageShown;

    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial, CustomColours& custom) override {
        colourDialogStarts.push_back(initial);
        offeredCustomColours.push_back(custom);
        if (editCustomColours) editCustomColours(custom);
        return FakePlatform::chooseColour(owner, initial, custom);
    }
    platform::MessageAnswer message(QWidget* owner, platform::MessageIcon icon, platform::MessageButtons buttons,
                                    const QString& text, const QString& title = {}) override {
        auto answer = FakePlatform::message(owner, icon, buttons, text, title);
        if (whileMessageShown) whileMessageShown(text);
        return answer;
    }
};

// One entry of a popped-up menu as the user sees it.
struct MenuEntry {
    QString text;
    bool enabled;
    bool separator;
    bool operator==(const MenuEntry&) const = default;
};

// While open() runs, waits for the popup menu it shows; reads its entries,
// then chooses the entry with caption choose (or closes the menu when empty).
inline std::vector<MenuEntry> popupEntries(const std::function<void()>& open, const QString& choose = {}) {
    std::vector<MenuEntry> entries;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen) return;
        seen = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            entries.push_back({a->text(), a->isEnabled(), a->isSeparator()});
            if (!choose.isEmpty() && a->text() == choose) chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start(5);
    open();
    EXPECT_TRUE(seen) << "no menu was shown";
    return entries;
}

class EditingTest : public ::testing::Test {
protected:
    tintara::testing::UserFolders folders;
    EditingPlatform platform;
    platform::SettingsStore settings{"editing_test"};
    QTemporaryDir work;
    MainWindow window{platform, settings};

    EditingTest() { window.setWorkingFolder(work.path()); }

    PartEditor& editor() { return window.partEditor(); }
    void send(const QString& command, const QString& argument = {}) {
        editor().commands().receive(command, argument);
    }
    void clickChange() { window.firstRowButton(0)->click(); }
    std::vector<MenuEntry> changeMenu(const QString& choose = {}) {
        return popupEntries([this] { clickChange(); }, choose);
    }
    // A real mouse click on "Change..." in the shown window; true when it popped
    // up the part menu. The window is made active first, as the desktop makes it
    // when a dialog goes: a popup opened while no window is active is closed at once.
    bool clickPopsPartMenu() {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        bool popped = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                popped = true;
                menu->close();
            }
        });
        poll.start(5);
        QTest::mouseClick(window.firstRowButton(0), Qt::LeftButton);
        return popped;
    }
    // Plays the movie in the main player, as a template is loaded.
    bool play(const std::vector<std::uint8_t>& movie) {
        const QString path = work.filePath(QStringLiteral("movie%1.swf").arg(++movies_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(reinterpret_cast<const char*>(movie.data()), qsizetype(movie.size()));
        file.close();
        return window.mainPlayer().loadMovie(0, path);
    }
    std::optional<QString> variable(const QString& name) { return window.mainPlayer().getVariable(name); }

private:
    int movies_ = 0;
};

}  // namespace tintara::editing::testing
