/*
 * Queues the movie's text commands and runs them one at a time, trying each as a part list edit
 * before looking at the other names. A size is converted from pixels to twips and kept as the
 * declared size; the shown movie is then halved until the window fits the screen or nothing of the
 * movie is left to show. Refitting starts again from the declared size, so earlier halvings do not
 * add up.
 */
#include "editing/movie_commands.h"

#include <climits>
#include <cmath>
#include <exception>

#include "editing/main_window.h"
#include "editing/number_text.h"
#include "editing/part_actions.h"
#include "editing/part_list.h"
#include "platform/platform.h"

namespace tintara::editing {

namespace {

// A side in twips of a "setsize" side in pixels, when the window can take it.
std::optional<int> sideInTwips(double pixels, double twipsPerPixel) {
    const double twips = std::nearbyint(pixels * twipsPerPixel);
    // Checked before the cast, since converting a double beyond the range of int is undefined.
    // Negative sides were already refused by setSizePixels.
    if (twips > INT_MAX) return std::nullopt;
    return int(twips);
}

}  // namespace

void MovieCommands::receive(const QString& command, const QString& argument) {
    queue_.emplace_back(command, argument);
    if (handling_) return;  // the running one hands it over when it is done
    handling_ = true;
    while (!queue_.empty()) {
        // Taken out and popped before it runs, so handle works on its own strings while nested
        // calls append to the queue.
        auto [c, a] = std::move(queue_.front());
        queue_.pop_front();
        // An exception leaving the loop would also leave handling_ set, and later commands would
        // then only be queued.
        try {
            handle(c, a);
        } catch (const std::exception&) {
            // A command that fails changes what it got to and the next one runs.
        }
    }
    handling_ = false;
}

void MovieCommands::handle(const QString& command, const QString& argument) {
    if (applyPartListCommand(parts_, command, argument)) return;
    const QString name = command.toLower();
    if (name == QLatin1String("setsize"))
        setSize(argument);
    else if (name == QLatin1String("clickitem"))
        clickItem(argument);
    else if (name == QLatin1String("alert"))
        alert(argument);
}

void MovieCommands::setSize(const QString& argument) {
    const std::optional<QSizeF> pixels = setSizePixels(argument);
    if (!pixels) return;
    platform::Platform& platform = window_.platform();
    const std::optional<int> width = sideInTwips(pixels->width(), platform.twipsPerPixelX());
    const std::optional<int> height = sideInTwips(pixels->height(), platform.twipsPerPixelY());
    if (!width || !height) return;
    window_.setMovieSize(*width, *height);
    // Read back from the window before fitOnScreen runs, so that its halving does not reach the
    // declared size.
    declared_ = {window_.movieWidth(), window_.movieHeight()};
    fitOnScreen();
}

void MovieCommands::refit() {
    if (declared_.width <= 0 && declared_.height <= 0) {
        window_.ResizeMainWindow();
        return;
    }
    window_.setMovieSize(declared_.width, declared_.height);
    fitOnScreen();
}

void MovieCommands::fitOnScreen() {
    platform::Platform& platform = window_.platform();
    for (;;) {
        // The layout has to come before the check, which measures the window as it now stands.
        window_.ResizeMainWindow();
        if (windowFitsOnScreen()) return;
        // A screen too small for the buttons and the border: once nothing of the
        // movie is left to show, halving further changes nothing.
        const int width = window_.movieWidth(), height = window_.movieHeight();
        if (width < platform.twipsPerPixelX() && height < platform.twipsPerPixelY()) return;
        // Both sides are halved even when only one is too large, which keeps the proportions apart
        // from rounding: 24000 by 9000 becomes 12000 by 4500.
        window_.setMovieSize(int(std::nearbyint(width / 2.0)), int(std::nearbyint(height / 2.0)));
    }
}

bool MovieCommands::windowFitsOnScreen() const {
    const platform::Platform& platform = window_.platform();
    const QRect screen = platform.availableScreenGeometry();
    const double tppX = platform.twipsPerPixelX(), tppY = platform.twipsPerPixelY();
    const double outerWidth = window_.width() * tppX + window_.allowX();
    const double outerHeight = window_.height() * tppY + window_.allowY();
    return outerWidth <= screen.width() * tppX && outerHeight <= screen.height() * tppY;
}

void MovieCommands::clickItem(const QString& argument) {
    const std::optional<double> number = readNumber(argument);
    if (!number) return;
    // Rounded down, so "2.9" presses item 2, and "-0.5" becomes -1, which runItem ignores.
    if (const std::optional<int> index = wholeNumber(std::floor(*number))) actions_.runItem(*index);
}

void MovieCommands::alert(const QString& text) {
    window_.platform().message(&window_, platform::MessageIcon::Warning, platform::MessageButtons::Ok, text);
}

}  // namespace tintara::editing
