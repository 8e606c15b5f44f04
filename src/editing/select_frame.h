#pragma once

#include <QWidget>

namespace tintara::editing {

// The frame around the selected swatch of "Replace Custom Colour...": a dotted
// and a solid rectangle, placed 120 twips above and left of the swatch, so
// that at 15 twips per pixel the solid one lies one pixel and the dotted one
// three pixels outside it. It takes no clicks.
class SelectFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 495;  // twips
    static constexpr int kOffset = 120;

    SelectFrame(double twipsPerPixelX, double twipsPerPixelY, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect twipsRect(int left, int top, int width, int height) const;

    double tppX_;
    double tppY_;
};

}  // namespace tintara::editing
