#pragma once

// The template browser against a host double: a plain widget as the main
// window, the platform test double, the real unpacking of template files made
// in the test, and a record of what the browser asked of the main window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/template_container.h"
#include "app/whole_file.h"
#include "app/working_files.h"
#include "browser/browser_host.h"
#include "browser/template_browser.h"
#include "browser/templates_command.h"
#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"
#include "platform/settings_store.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::browser::testing {

namespace swf = movie::swf;

// What one frame of a test template does: root variables it sets, then
// commands it sends.
struct FrameScript {
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::pair<std::string, std::string>> commands;
};

// A compressed version-6 movie (what a template file holds) that stops on
// every frame and runs the frame's script there.
inline QByteArray frameMovie(const std::vector<FrameScript>& frames, double frameRate = 12) {
    swf::MovieWriter writer({.version = 6, .stage = {0, 7680, 0, 5760}, .frameRate = frameRate, .compressed = true});
    for (const FrameScript& frame : frames) {
        swf::Assembler script;
        script.Stop();
        for (const auto& [name, value] : frame.variables) script.Push(name, value).SetVariable();
        for (const auto& [command, args] : frame.commands) script.fscommand(command, args);
        writer.doAction(script);
        writer.showFrame();
    }
    const auto bytes = writer.finish();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A one-frame template with these root variables.
inline QByteArray variablesMovie(const std::vector<std::pair<std::string, std::string>>& variables) {
    return frameMovie({FrameScript{variables, {}}});
}

class FakeHost : public BrowserHost {
public:
    tintara::testing::FakePlatform fakePlatform;
    platform::SettingsStore store{QStringLiteral("browser_test")};
    QWidget window;
    QString folder;  // the template files

    QStringList files;  // the main window's template list
    int current = -1;
    bool changed = false;
    bool saveSucceeds = true;
    int saves = 0;
    int unpacks = 0;
    bool ended = false;
    std::vector<std::pair<QString, QString>> loads;  // container path, part
    std::vector<QWidget*> held;

    QWidget& mainWindow() override { return window; }
    platform::Platform& platform() override { return fakePlatform; }
    platform::SettingsStore& settings() override { return store; }
    QString workingFolder() override { return app::TempFolder(); }
    QString unpackTemplate(const QString& path) override {
        ++unpacks;
        return app::UnpackTemplate(path);
    }
    QStringList templateFiles() override { return files; }
    QString templatePath(const QString& name) override { return folder + QLatin1Char('/') + name; }
    int currentTemplate() override { return current; }
    bool pictureChanged() override { return changed; }
    void setPictureChanged(bool on) override { changed = on; }
    bool saveTexture() override {
        ++saves;
        return saveSucceeds;
    }
    void loadTemplate(const QString& path, const QString& part) override { loads.emplace_back(path, part); }
    bool programEnded() override { return ended; }
    void showHeldDialog(QWidget& dialog) override {
        held.push_back(&dialog);
        dialog.show();
        window.setEnabled(false);
        QObject::connect(&dialog, &QObject::destroyed, &window, [this] { window.setEnabled(true); });
    }
};

// The texts of a list's entries, and of its selected one.
inline QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}
inline QString selected(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
inline int selectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

class BrowserTest : public ::testing::Test {
protected:
    tintara::testing::UserFolders folders;
    QTemporaryDir programFolder;
    FakeHost host;
    TemplatesCommand command{host};

    BrowserTest() { host.folder = programFolder.path(); }

    // "Templates...": the browser it opened, or null.
    Form4* open() {
        command.run();
        return command.browser();
    }
    template <typename T>
    T* control(const char* name) {
        Form4* form = command.browser();
        T* found = form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    QListWidget* list(const char* name) { return control<QListWidget>(name); }
    QString field(const char* name) {
        if (auto* edit = command.browser()->findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
        return control<QPlainTextEdit>(name)->toPlainText();
    }
    // A row chosen as the user would, by its text (the row-th entry with it).
    void choose(QListWidget* l, const QString& text, int nth = 0) {
        for (int row = 0; row < l->count(); ++row)
            if (l->item(row)->text() == text && nth-- == 0) {
                l->setCurrentRow(row);
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // Installs a template file and lists it in the main window's template list.
    QString install(const QString& name, const QByteArray& movie) {
        const QString path = host.templatePath(name);
        app::writeWholeFile(path, app::packMovie(movie));
        host.files << name;
        return path;
    }
    QString installRaw(const QString& name, const QByteArray& bytes) {
        const QString path = host.templatePath(name);
        app::writeWholeFile(path, bytes);
        host.files << name;
        return path;
    }
};

}  // namespace tintara::browser::testing
