/*
 * Draws the selection frame as two unfilled rectangles, laid out in twips and converted to pixels
 * at each paint, on a child widget whose owner moves it.
 */
#include "editing/select_frame.h"

#include <QPainter>

#include "editing/twips.h"

namespace tintara::editing {

SelectFrame::SelectFrame(double twipsPerPixelX, double twipsPerPixelY, QWidget* parent)
    : QWidget(parent), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY) {
    setObjectName(QStringLiteral("Select1"));
    // The widget covers the swatch it surrounds, so presses must pass through it to reach the
    // swatch.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(twipsToPixels(kSide, tppX_), twipsToPixels(kSide, tppY_));
}

QRect SelectFrame::twipsRect(int left, int top, int width, int height) const {
    // Both edges are converted; a stroked QRect covers its right and bottom edge too.
    const int x = twipsToPixels(left, tppX_), y = twipsToPixels(top, tppY_);
    return QRect(x, y, twipsToPixels(left + width, tppX_) - x, twipsToPixels(top + height, tppY_) - y);
}

void SelectFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(twipsRect(75, 75, 410, 375));
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.drawRect(twipsRect(100, 100, 340, 310));
}

}  // namespace tintara::editing
