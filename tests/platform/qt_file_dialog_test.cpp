// The open and save dialogs as Qt shows them (its own widgets on the offscreen
// platform), driven as a user would: pick a file type, type a name, accept.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/qt_platform.h"

namespace tintara::platform {
namespace {

const QString kSaveFilter = QStringLiteral("JPEG Files (*.jpg *.JPG);;Bitmap Files (*.bmp *.BMP)");

// Runs act on the next file dialog once it is shown.
void whenDialogOpens(std::function<void(QFileDialog&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        act(*dialog);
    });
    poll->start(10);
}

// Chooses entry index of the file type box with the keyboard, as a user does.
void chooseFileType(QFileDialog& dialog, int index) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    while (types->currentIndex() < index) QTest::keyClick(types, Qt::Key_Down);
}

void typeNameAndAccept(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

class QtFileDialogTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override {
        // The pictures folder is looked up under the home and configuration folders.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
};

TEST_F(QtFileDialogTest, ANameWithoutExtensionGetsTheChosenFileTypes) {
    struct Case {
        int fileType;
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {0, "out", "out.jpg"},
        {1, "out", "out.bmp"},
        {1, "out.png", "out.png"},
        {0, "out.JPG", "out.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QtPlatform platform;
        whenDialogOpens([&](QFileDialog& dialog) {
            dialog.setDirectory(home.path());
            chooseFileType(dialog, c.fileType);
            typeNameAndAccept(dialog, QString::fromLatin1(c.typed));
        });
        std::optional<QString> chosen = platform.saveFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, home.filePath(QString::fromLatin1(c.saved)));
    }
}

TEST_F(QtFileDialogTest, DialogsStartInThePicturesFolderUntilAFolderIsConfirmed) {
    // No pictures folder: the home folder.
    {
        QtPlatform platform;
        QString started;
        whenDialogOpens([&](QFileDialog& dialog) {
            started = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_FALSE(platform.openFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}}));
        EXPECT_EQ(started, QDir(home.path()).absolutePath());
    }
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("elsewhere")));
    QtPlatform platform;
    QStringList started;
    auto pickIn = [&](const QString& folder, bool accept) {
        whenDialogOpens([&, folder, accept](QFileDialog& dialog) {
            started << dialog.directory().absolutePath();
            if (!accept) {
                dialog.reject();
                return;
            }
            dialog.setDirectory(folder);
            typeNameAndAccept(dialog, QStringLiteral("out.jpg"));
        });
    };
    const QString pictures = QDir(home.filePath(QStringLiteral("Pictures"))).absolutePath();
    const QString elsewhere = QDir(home.filePath(QStringLiteral("elsewhere"))).absolutePath();
    pickIn(elsewhere, false);  // a cancelled dialog confirms no folder
    EXPECT_FALSE(platform.saveFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}}));
    pickIn(elsewhere, true);
    EXPECT_EQ(platform.saveFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}}),
              elsewhere + QStringLiteral("/out.jpg"));
    pickIn(elsewhere, false);
    EXPECT_FALSE(platform.openFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}}));
    EXPECT_EQ(started, QStringList({pictures, pictures, elsewhere}));
}

}  // namespace
}  // namespace tintara::platform
