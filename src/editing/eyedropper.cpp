#include "editing/eyedropper.h"

#include <QMouseEvent>
#include <QWidget>

#include "editing/held_dialogs.h"
#include "editing/main_window.h"
#include "editing/part_editor.h"
#include "editing/replace_colour_dialog.h"
#include "platform/platform.h"

namespace tintara::editing {

Eyedropper::Eyedropper(MainWindow& window)
    : QObject(&window), window_(window), platform_(window.platform()), strip_(*window.strip()) {
    timer_.setObjectName(QStringLiteral("Timer1"));
    // As often as the timers allow, so the strip keeps up with any display's refresh.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &Eyedropper::sample);
    strip_.installEventFilter(this);
    noteOwnWindowsOnly();
}

// Said once, as soon as it is known (some desktops refuse the screen from the start).
void Eyedropper::noteOwnWindowsOnly() {
    if (platform_.screenPixelsOwnWindowsOnly() && strip_.toolTip().isEmpty()) strip_.setToolTip(ownWindowsOnlyNote());
}

QString Eyedropper::ownWindowsOnlyNote() {
    return QStringLiteral("This desktop lets programs read only their own windows: "
                          "the eyedropper picks colours from this program's windows.");
}

QColor Eyedropper::colour() const { return strip_.palette().color(QPalette::Window); }

void Eyedropper::sample() {
    const std::optional<QColor> pixel = platform_.screenPixel(platform_.cursorPosition());
    noteOwnWindowsOnly();
    if (!pixel || *pixel == colour()) return;  // an unreadable pixel leaves the colour as it was
    QPalette palette = strip_.palette();
    palette.setColor(QPalette::Window, *pixel);
    strip_.setPalette(palette);
}

bool Eyedropper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &strip_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Qt keeps the mouse with the pressed widget until its buttons are up.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) timer_.start();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool wasSampling = timer_.isActive();
        if (wasSampling) sample();  // the pixel under the cursor where the button came up
        timer_.stop();
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) offerToCustomColours();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Form2 is made anew at each opening, so it shows the stored custom colours.
void Eyedropper::offerToCustomColours() {
    auto* dialog = new ReplaceColourDialog(window_.partEditor().colourChooser(), platform_.twipsPerPixelX(),
                                           platform_.twipsPerPixelY(), [this] { return colour(); }, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    window_.heldDialogs().ShowHeldDialog(*dialog);
}

}  // namespace tintara::editing
