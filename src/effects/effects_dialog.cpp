#include "effects/effects_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "platform/player_widget.h"
#include "platform/twips.h"

namespace tintara::effects {

namespace {

constexpr int kClientWidth = 4455;
constexpr int kClientHeight = 3135;
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 4215;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1335;
constexpr int kBarLeft = 1560;
constexpr int kBarWidth = 2535;
constexpr int kBarHeight = 255;
constexpr int kRowStep = 360;
constexpr int kButtonTop = 2640;
constexpr int kButtonWidth = 2055;
constexpr int kButtonHeight = 375;

// A horizontal bar that the keyboard moves too (Qt's scroll bar ignores keys):
// left and up decrease, right and down increase, by one step or by a page,
// home and end go to the ends.
class EffectBar : public QScrollBar {
public:
    explicit EffectBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
        case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
        case Qt::Key_Home: triggerAction(SliderToMinimum); break;
        case Qt::Key_End: triggerAction(SliderToMaximum); break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        event->accept();
    }
};

}  // namespace

EffectsDialog::EffectsDialog(platform::PlayerWidget& player, double twipsPerPixelX, double twipsPerPixelY,
                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      player_(player), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Effects..."));
    setFixedSize(platform::twipsToPixels(kClientWidth, tppX_), platform::twipsToPixels(kClientHeight, tppY_));

    QGroupBox* overall = makeFrame(QStringLiteral("Frame1"), QStringLiteral("Overall"), 120, 1335);
    makeBar(Effect::Brightness, overall, QStringLiteral("Brightness:"), 240);
    makeBar(Effect::Invert, overall, QStringLiteral("Invert:"), 240 + kRowStep);
    makeBar(Effect::Blur, overall, QStringLiteral("Blur:"), 240 + 2 * kRowStep);
    QGroupBox* shading = makeFrame(QStringLiteral("Frame2"), QStringLiteral("Shading"), 1560, 975);
    makeBar(Effect::Darkness, shading, QStringLiteral("Darkness:"), 240);
    makeBar(Effect::ShadingBlur, shading, QStringLiteral("Blur:"), 240 + kRowStep);
    makeButtons();
}

QRect EffectsDialog::twipsRect(int left, int top, int width, int height) const {
    return platform::twipsRect(left, top, width, height, tppX_, tppY_);
}

QGroupBox* EffectsDialog::makeFrame(const QString& name, const QString& caption, int top, int height) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(twipsRect(kFrameLeft, top, kFrameWidth, height));
    return frame;
}

void EffectsDialog::makeBar(Effect effect, QWidget* frame, const QString& caption, int top) {
    const int number = int(effect) + 1;
    auto* label = new QLabel(caption, frame);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(kLabelLeft, top, kLabelWidth, kBarHeight));

    auto* bar = new EffectBar(frame);
    bar->setObjectName(QStringLiteral("HScroll%1").arg(number));
    bar->setGeometry(twipsRect(kBarLeft, top, kBarWidth, kBarHeight));
    const EffectRange range = effectRange(effect);
    bar->setRange(range.minimum, range.maximum);
    bar->setValue(range.neutral);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    label->setBuddy(bar);
    // Every change, while dragging too, goes to the player at once.
    connect(bar, &QScrollBar::valueChanged, this, [this, effect](int value) { write(effect, value); });
    bars_[std::size_t(effect)] = bar;
}

void EffectsDialog::makeButtons() {
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    ok_->setGeometry(twipsRect(120, kButtonTop, kButtonWidth, kButtonHeight));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
    reset_ = new QPushButton(QStringLiteral("Reset"), this);
    reset_->setObjectName(QStringLiteral("Command1"));
    reset_->setGeometry(twipsRect(2280, kButtonTop, kButtonWidth, kButtonHeight));
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, &EffectsDialog::reset);
}

void EffectsDialog::write(Effect effect, int value) {
    writeEffect(player_, effect, value);  // a refused write changes nothing and is not reported
    if (effect == Effect::ShadingBlur) applyDarknessMaximum();
}

// A blurred shading darker than its own colour would only smear: while it is
// blurred, darkness goes to 100 at most. Lowering it is not undone later.
void EffectsDialog::applyDarknessMaximum() {
    QScrollBar* darkness = bar(Effect::Darkness);
    const int maximum = darknessMaximum(bar(Effect::ShadingBlur)->value());
    if (darkness->value() > maximum) darkness->setValue(maximum);
    darkness->setMaximum(maximum);
}

// A read that fails or does not fit the bar's current range leaves the bar as it was.
bool EffectsDialog::setFromPlayer(Effect effect) {
    QScrollBar* b = bar(effect);
    const std::optional<int> value = readEffect(player_, effect);
    if (!value || *value < b->minimum() || *value > b->maximum()) return false;
    b->setValue(*value);  // a changed value is written back, as every change is
    return true;
}

bool EffectsDialog::ReadEffectValues() {
    setFromPlayer(Effect::Brightness);
    // The strips come with the effects movie: the invert read answers for both.
    const bool strips = setFromPlayer(Effect::Invert);
    bar(Effect::Invert)->setEnabled(strips);
    bar(Effect::Brightness)->setEnabled(strips);
    bar(Effect::Darkness)->setEnabled(setFromPlayer(Effect::Darkness));
    const bool shadingBlur = setFromPlayer(Effect::ShadingBlur);
    bar(Effect::ShadingBlur)->setEnabled(shadingBlur && bar(Effect::Darkness)->isEnabled());
    bar(Effect::Blur)->setEnabled(setFromPlayer(Effect::Blur));
    for (QScrollBar* b : bars_)
        if (b->isEnabled()) return true;
    return false;
}

void EffectsDialog::reset() {
    for (Effect effect : kEffects) bar(effect)->setValue(effectRange(effect).neutral);
}

void EffectsDialog::closeEvent(QCloseEvent* event) {
    // Kept for the run: closing only hides it.
    event->ignore();
    hide();
}

}  // namespace tintara::effects
