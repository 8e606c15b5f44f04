#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

class QWidget;

namespace tintara::platform {
class Platform;
}

namespace tintara::editing {

class MainWindow;

// The eyedropper strip Picture5 of the main window. Pressed with the left
// button, it follows the cursor over the whole screen, showing the colour of
// the pixel under it as its own back colour (Timer1), until a button is
// released; the left release then offers that colour to the replace custom
// colour dialog (Form2). The strip keeps the mouse from the press to the
// release, so the release reaches it wherever the cursor is.
class Eyedropper : public QObject {
    Q_OBJECT
public:
    // Made by the window once its strip, part editor and held dialogs exist.
    explicit Eyedropper(MainWindow& window);

    // The strip's back colour: magenta until the first pick, then the picked colour.
    QColor colour() const;
    bool sampling() const { return timer_.isActive(); }
    // One tick of Timer1: the colour of the screen pixel under the cursor.
    void sample();

    static QString ownWindowsOnlyNote();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offerToCustomColours();
    void noteOwnWindowsOnly();

    MainWindow& window_;
    platform::Platform& platform_;
    QWidget& strip_;
    QTimer timer_;
};

}  // namespace tintara::editing
