// Pictures dropped on the movie area: the part menu with only image items,
// the chosen item's picture, and the import's message for anything else.
#include "editing_fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "editing/image_editing.h"
#include "editing/movie_area_menu.h"
#include "movie/swf/assembler.h"

namespace tintara::editing::testing {
namespace {

// Sends drag and drop events to the main window and follows a dropped file to the movie variable
// of the chosen part. The fixture plays a movie that only stops and lists four parts, two of them
// images, so the menu has both entries to enable and entries to grey out. The drop is answered
// first and the menu opens later from the event loop, so the helper must keep that loop running.
class FileDropTest : public EditingTest {
protected:
    FileDropTest() {
        window.imageEditing().setWorkingImagePaths([this] { return work.filePath("KovaImport001.jpg"); });
        EXPECT_TRUE(play(tintara::testing::scriptMovie(movie::swf::Assembler().Stop())));
        send("clearitems");
        // Each line holds a caption, a target and a kind. Only the "file" kind can take a picture.
        for (const char* line : {"Roof&roof&colour", "Wall&wallimage&file", "Back&2&goto", "Floor&floorimage&file"})
            send("additem", line);
    }
    // Sends the enter event before the drop, as a desktop does. Both events only point to the mime
    // data, so it has to outlive them.
    void drop(const QString& path, QPoint at) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        QTest::qWait(50);  // the menu comes after the drop is answered
    }
    QPoint movieCentre() const { return window.movieArea()->geometry().center(); }
};

TEST_F(FileDropTest, ADroppedPictureGoesToTheImageItemChosenFromTheMenu) {
    const QString picture = work.filePath("floor.bmp");
    QImage file(16, 8, QImage::Format_RGB32);
    file.fill(QColor(0, 120, 0));
    ASSERT_TRUE(file.save(picture, "BMP"));

    // The menu opens during the wait inside drop(), where the poll finds it and picks "Floor".
    const std::vector<MenuEntry> entries = popupEntries([&] { drop(picture, movieCentre()); }, "Floor");
    EXPECT_EQ(entries, (std::vector<MenuEntry>{{"Roof", false, false},
                                                {"Wall", true, false},
                                                {"Back", false, false},
                                                {"Floor", true, false}}));
    EXPECT_EQ(variable("floorimage"), work.filePath("KovaImport001.jpg"));
    EXPECT_EQ(QImage(work.filePath("KovaImport001.jpg")).size(), QSize(16, 8));
    EXPECT_EQ(variable("wallimage"), std::nullopt);
    EXPECT_TRUE(window.pictureChanged());
    EXPECT_TRUE(platform.messages.empty());
    // One step, undone like a picked file.
    window.movieAreaMenu().undoAction()->trigger();
    // Undo leaves an empty string, unlike the untouched wallimage, which has no value at all.
    EXPECT_EQ(variable("floorimage"), "");
}

TEST_F(FileDropTest, ANonPictureGetsTheImportsMessageAndNoMenu) {
    // The name says JPEG but the content is plain text, so the refusal must come from reading the
    // file.
    const QString text = work.filePath("notes.jpg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    drop(text, movieCentre());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "This is not supported format!");
    EXPECT_EQ(variable("wallimage"), std::nullopt);
    EXPECT_FALSE(window.pictureChanged());

    // Over the buttons a picture is not taken at all.
    platform.messages.clear();
    // The same bad file is used on purpose: had the drop been taken, the import's message would
    // have appeared again.
    drop(text, window.firstRowButton(0)->geometry().center());
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace tintara::editing::testing
