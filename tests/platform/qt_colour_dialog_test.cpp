// The colour dialog as Qt shows it: custom colour k is the k-th place of its
// custom row read line by line, as the replace-colour dialog lays them out.
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt_platform.h"

namespace tintara::platform {
namespace {

// The two rows of eight custom colours among the dialog's colour wells.
QWidget* customWell(QColorDialog& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (child->inherits("QWellArray") && child->height() * 3 < child->width()) return child;
    return nullptr;
}

TEST(QtColourDialog, CustomColourKIsTheKthPlaceReadLineByLine) {
    QtPlatform platform;
    Platform::CustomColours colours;
    for (int k = 0; k < 16; ++k) colours[std::size_t(k)] = QColor(10 + 15 * k, 200 - 10 * k, 30 + 7 * k);
    QColor shown[2][8];
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        QWidget* well = customWell(*dialog);
        EXPECT_TRUE(well);
        if (well) {
            const QImage picture = well->grab().toImage();
            const double cellWidth = picture.width() / 8.0, cellHeight = picture.height() / 2.0;
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 8; ++column)
                    shown[row][column] = picture.pixelColor(int((column + 0.5) * cellWidth), int((row + 0.5) * cellHeight));
        }
        dialog->reject();
    });
    poll->start(10);
    const Platform::CustomColours offered = colours;
    EXPECT_FALSE(platform.chooseColour(nullptr, Qt::white, colours));
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(shown[k / 8][k % 8].rgb(), offered[std::size_t(k)].rgb()) << "custom colour " << k;
        EXPECT_EQ(colours[std::size_t(k)], offered[std::size_t(k)]) << "read back in the same order";
    }
}

}  // namespace
}  // namespace tintara::platform
