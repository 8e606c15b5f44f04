// The open and save dialogs as Qt shows them (its own widgets on the offscreen
// platform), driven as a user would: pick a file type, type a name, accept.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/common_dialog.h"
#include "platform/qt_platform.h"

namespace tintara::platform {
namespace {

// The tests choose types by position: 0 is JPEG, 1 is bitmap.
const QString kSaveFilter = ConvertFilter(QStringLiteral("JPEG Files (*.JPG)|*.jpg|Bitmap Files (*.bmp)|*.bmp"));

// Runs act on the next file dialog once it is shown.
void whenDialogOpens(std::function<void(QFileDialog&)> act) {
    // The dialog call blocks in its own event loop, so this has to be armed before the call; the
    // timer then fires inside that loop.
    auto* poll = new QTimer;
    // act is copied because this function has returned by the time the timer fires. What act
    // itself captures by reference must live until the dialog call returns.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        // Stopped before act runs, since act may wait and process events, and another tick would
        // then run it a second time.
        poll->stop();
        act(*dialog);
    });
    poll->start(10);
}

// Chooses entry index of the file type box with the keyboard, as a user does.
void chooseFileType(QFileDialog& dialog, int index) {
    // The Down key only moves forward, so index must be an existing entry, and several choices in
    // one dialog must go in rising order, as 0, 1, 2 do in the listing test.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    while (types->currentIndex() < index) QTest::keyClick(types, Qt::Key_Down);
}

void typeNameAndAccept(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    // Replaces whatever name the dialog had filled in; Return then accepts with the file type and
    // folder set beforehand.
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Gives each test an empty home folder of its own, so the real user's folders and settings don't
// affect where dialogs start.
class QtFileDialogTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    // Both old values are read while the fixture is built, before SetUp overwrites them.
    QByteArray oldHome = qgetenv("HOME");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override {
        // The pictures folder is looked up under the home and configuration folders.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    }
    // The environment belongs to the whole process, and the temporary home is removed with the
    // fixture, so later tests must not be left pointing at it.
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
    // A name without an extension takes that of the chosen type. A typed extension stays, even if
    // it belongs to another type ("out.png" under bitmaps) or is in capitals ("out.JPG").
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
        // The suffix asked for is "jpg" in every case, so "out.bmp" shows that the chosen file
        // type outweighs it.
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
    // Made before the second platform is created, so its first dialog can find the folder.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("elsewhere")));
    // One object serves all three dialogs below, so the folder confirmed in the second can show up
    // in the third.
    QtPlatform platform;
    QStringList started;
    auto pickIn = [&](const QString& folder, bool accept) {
        // folder and accept are captured by value, as they are gone once pickIn returns; the
        // dialog opens later. The starting folder is noted before setDirectory changes it.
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
    // An open dialog this time: the folder confirmed when saving also applies to opening.
    EXPECT_FALSE(platform.openFileName(nullptr, {{}, kSaveFilter, QStringLiteral("jpg"), {}}));
    // The first dialog starts in Pictures and is cancelled, so the second starts there too. That
    // one confirms elsewhere/out.jpg, and the third starts in elsewhere.
    EXPECT_EQ(started, QStringList({pictures, pictures, elsewhere}));
}

TEST_F(QtFileDialogTest, TheOpenDialogListsPicturesWhateverTheLetterCaseOfTheirExtension) {
    const QStringList pictures = {"Photo.Jpg", "a.jpg", "B.JPG", "c.jPeG", "d.Jfif", "e.JPE", "f.Bmp", "g.gIf"};
    // The two added names belong to no offered type and must be missing from all three lists. The
    // files stay empty, as only their names matter.
    for (const QString& name : pictures + QStringList{"notes.txt", "h.png"}) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString filter = ConvertFilter(QStringLiteral(
        "JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.jpg;*.jpeg;*.jpe;*.jfif|Bitmap Files (*.bmp)|*.bmp|"
        "GIF Files (*.GIF)|*.gif"));
    // In the order of QStringList::sort, which compares case-sensitively and puts capitals first:
    // "Photo.Jpg" comes before "a.jpg".
    const QStringList expected[3] = {{"B.JPG", "Photo.Jpg", "a.jpg", "c.jPeG", "d.Jfif", "e.JPE"}, {"f.Bmp"}, {"g.gIf"}};
    QtPlatform platform;
    QStringList listed[3];
    whenDialogOpens([&](QFileDialog& dialog) {
        dialog.setDirectory(home.path());
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        // The files the list shows (and lets the user pick), once it has read the folder.
        auto listedNow = [&] {
            QStringList names;
            const QModelIndex folder = model->index(home.path());
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex item = model->index(row, 0, folder);
                // The model can keep files that fail the name filter as disabled rows, so counting
                // rows alone would include them.
                if (model->flags(item) & Qt::ItemIsEnabled) names << model->fileName(item);
            }
            names.sort();
            return names;
        };
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(types);
        QStringList names;
        for (int i = 0; i < types->count(); ++i) names << types->itemText(i);
        // The box shows the label without the added pattern group, so users don't see
        // "(*.[bB][mM][pP])".
        EXPECT_EQ(names, QStringList({"JPEG Files (*.JPG;*.JPEG;*.JPE;*.JFIF)", "Bitmap Files (*.bmp)", "GIF Files (*.GIF)"}))
            << "the file types show as named";
        for (int type = 0; type < 3; ++type) {
            chooseFileType(dialog, type);
            // A listing that never settles is caught by the comparison of `listed` below.
            (void)QTest::qWaitFor([&] { return listedNow() == expected[type]; }, 5000);
            // Read again after the wait, so that a timeout leaves the names actually listed for
            // the failure message.
            listed[type] = listedNow();
        }
        // Without this the dialog would stay open and openFileName below would not return.
        dialog.reject();
    });
    // The answer is of no interest, as the dialog is rejected; the call is what runs the handler
    // that fills listed.
    platform.openFileName(nullptr, {{}, filter, QStringLiteral("jpg"), {}});
    for (int type = 0; type < 3; ++type) EXPECT_EQ(listed[type], expected[type]) << listed[type].join(' ').toStdString();
}

}  // namespace
}  // namespace tintara::platform
