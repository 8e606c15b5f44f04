#pragma once

#include <QDialog>

#include <array>

#include "effects/effect_values.h"

class QGroupBox;
class QPushButton;
class QScrollBar;

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::effects {

// Form5, "Effects...": five bars over the main player's effect values. It keeps
// no copy of them: ReadEffectValues fills the bars from the player before each
// showing, and every movement of a bar writes its value into the player at
// once. OK and the close box only hide it, so it keeps its bars and their
// enabling for the whole run. Lengths are in twips.
class EffectsDialog : public QDialog {
    Q_OBJECT
public:
    EffectsDialog(platform::PlayerWidget& player, double twipsPerPixelX, double twipsPerPixelY, QWidget* owner);

    // Fills and enables the bars from the player; true when any bar is enabled.
    bool ReadEffectValues();
    // "Reset": every bar to its design value, in bar order, each change written.
    void reset();

    QScrollBar* bar(Effect effect) const { return bars_[std::size_t(effect)]; }  // HScroll1 to HScroll5
    QPushButton* okButton() const { return ok_; }                                 // Command2
    QPushButton* resetButton() const { return reset_; }                           // Command1

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* makeFrame(const QString& name, const QString& caption, int top, int height);
    void makeBar(Effect effect, QWidget* frame, const QString& caption, int top);
    void makeButtons();
    void write(Effect effect, int value);
    void applyDarknessMaximum();
    bool setFromPlayer(Effect effect);
    QRect twipsRect(int left, int top, int width, int height) const;

    platform::PlayerWidget& player_;
    double tppX_;
    double tppY_;
    std::array<QScrollBar*, std::size(kEffects)> bars_{};
    QPushButton* ok_ = nullptr;
    QPushButton* reset_ = nullptr;
};

}  // namespace tintara::effects
