/*
 * Builds the dialog from sixteen swatch widgets, a selection frame, a sentence with two previews,
 * and two buttons. The swatches take their colours from the chooser once, at construction; after
 * that the dialog reads the selected colour back from the swatch's palette. A click only moves the
 * selection, and a timer carries it and the eyedropper colour into the previews. The chooser's
 * custom colours are written only when OK is pressed.
 */
#include "editing/replace_colour_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/select_frame.h"
#include "editing/twips.h"

namespace tintara::editing {

namespace {

constexpr int kClientWidth = 3165;
constexpr int kClientHeight = 1695;
// Picture1(0), the design swatch the sixteen are copied from.
constexpr int kSwatchTop = 120;
constexpr int kSwatchWidth = 310;
constexpr int kSwatchHeight = 285;
constexpr int kSwatchGap = 70;
constexpr int kPerRow = 8;
// The strip with the sentence and the two previews.
constexpr int kStripLeft = 120;
constexpr int kStripTop = 840;
constexpr int kPreviewSide = 255;
constexpr int kReplacedLeft = 720;
constexpr int kReplacementLeft = 1560;
constexpr int kButtonTop = 1200;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

void paintWith(QWidget* w, const QColor& colour) {
    QPalette palette = w->palette();
    // The timer comes through here at every tick; returning on an equal colour avoids setting the
    // palette, and so repainting, when nothing has changed.
    if (palette.color(QPalette::Window) == colour) return;
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
}

QColor backColour(const QWidget* w) { return w->palette().color(QPalette::Window); }

QWidget* colourBox(QWidget* parent, const QString& name) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    // Without this a plain child widget would not paint its Window colour, and the box would show
    // its parent's background.
    box->setAutoFillBackground(true);
    return box;
}

}  // namespace

ReplaceColourDialog::ReplaceColourDialog(ColourChooser& chooser, double twipsPerPixelX, double twipsPerPixelY,
                                         std::function<QColor()> eyedropperColour, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooser_(chooser), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY),
      eyedropperColour_(std::move(eyedropperColour)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Replace Custom Colour..."));
    setFixedSize(twipsToPixels(kClientWidth, tppX_), twipsToPixels(kClientHeight, tppY_));
    makeSwatches();
    makePreviews();
    makeButtons();

    timer_.setObjectName(QStringLiteral("Timer1"));
    connect(&timer_, &QTimer::timeout, this, &ReplaceColourDialog::refreshPreviews);
    timer_.start(1);
    // Fills the previews at once instead of leaving them uncoloured until the first tick.
    refreshPreviews();
}

QRect ReplaceColourDialog::twipsRect(int left, int top, int width, int height) const {
    const int x = twipsToPixels(left, tppX_), y = twipsToPixels(top, tppY_);
    // The size is the difference of two converted edges, not a converted length, so rectangles
    // that share an edge in twips share it in pixels too, however the conversion rounds.
    return QRect(x, y, twipsToPixels(left + width, tppX_) - x, twipsToPixels(top + height, tppY_) - y);
}

void ReplaceColourDialog::makeSwatches() {
    for (int k = 1; k <= kSwatches; ++k) {
        const bool firstRow = k <= kPerRow;
        // Both rows start at the same place: k = 1 and k = 9 each give 380 * 2 - 670 = 90 twips.
        // The last of a row, k = 8, gives 380 * 9 - 670 = 2750 and ends at 3060, inside the client
        // width of 3165.
        const int left = (kSwatchWidth + kSwatchGap) * (firstRow ? k + 1 : k - 7) - 670;
        const int top = firstRow ? kSwatchTop : kSwatchTop + kSwatchHeight + kSwatchGap;
        QWidget* box = colourBox(this, QStringLiteral("Picture1_%1").arg(k));
        box->setGeometry(twipsRect(left, top, kSwatchWidth, kSwatchHeight));
        paintWith(box, colourFromValue(chooser_.GetCustomColour(k - 1)));
        // A plain QWidget has no clicked signal, so presses on the swatches are caught in
        // eventFilter.
        box->installEventFilter(this);
        swatches_[std::size_t(k - 1)] = box;
    }
    select_ = new SelectFrame(tppX_, tppY_, this);
    // Needs both the swatches and the frame, since it reads a swatch's geometry and moves the
    // frame to it.
    select(1);
}

void ReplaceColourDialog::makePreviews() {
    auto* strip = new QWidget(this);
    strip->setGeometry(twipsRect(kStripLeft, kStripTop, kClientWidth - 2 * kStripLeft, kPreviewSide));
    label_ = new QLabel(QStringLiteral("Replace           With          ."), strip);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setTextFormat(Qt::PlainText);
    label_->move(0, 0);
    label_->resize(strip->size());
    // Siblings made later are stacked higher, so the previews lie over the label's blanks. Their
    // places are relative to the strip, hence the top of 0.
    replaced_ = colourBox(strip, QStringLiteral("Picture3"));
    replaced_->setGeometry(twipsRect(kReplacedLeft, 0, kPreviewSide, kPreviewSide));
    replacement_ = colourBox(strip, QStringLiteral("Picture2"));
    replacement_->setGeometry(twipsRect(kReplacementLeft, 0, kPreviewSide, kPreviewSide));
    fitPreviewsToSentence();
}

// The twips places suit the narrow dialog font the sentence's blanks were
// counted for; with a wider font the second preview would cover "With". So
// each preview is centred in its run of blanks as the label's font draws them.
void ReplaceColourDialog::fitPreviewsToSentence() {
    const QString text = label_->text();
    const QFontMetrics metrics(label_->font());
    const int left = label_->geometry().left() + label_->contentsRect().left();
    // The x position just after the first length characters of the sentence.
    auto x = [&](qsizetype length) { return left + metrics.horizontalAdvance(text.left(length)); };
    auto centreIn = [&](QWidget* preview, qsizetype gapFrom, qsizetype gapTo) {
        if (gapFrom < 0 || gapTo <= gapFrom) return;
        const int from = x(gapFrom), to = x(gapTo);
        // A run of blanks too narrow for the preview leaves it at its place in twips.
        if (to - from < preview->width()) return;
        // For example, a run from 60 to 100 and a preview 17 wide give 60 + (40 - 17) / 2 = 71.
        preview->move(from + (to - from - preview->width()) / 2, preview->y());
    };
    const qsizetype with = text.indexOf(QStringLiteral("With"));
    centreIn(replaced_, text.indexOf(u' '), with);
    // The second run starts after the four letters of "With" and ends at the full stop.
    centreIn(replacement_, with + 4, text.lastIndexOf(u'.'));
}

void ReplaceColourDialog::makeButtons() {
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setGeometry(twipsRect(120, kButtonTop, kButtonWidth, kButtonHeight));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &ReplaceColourDialog::replace);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->setGeometry(twipsRect(1680, kButtonTop, kButtonWidth, kButtonHeight));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Escape does the same
}

// k must be 1 to 16, as swatch() indexes the array with k - 1 unchecked. The previews are not
// touched here; they follow at the next tick.
void ReplaceColourDialog::select(int k) {
    const QRect box = swatch(k)->geometry();
    select_->move(box.left() - twipsToPixels(SelectFrame::kOffset, tppX_),
                  box.top() - twipsToPixels(SelectFrame::kOffset, tppY_));
    select_->raise();
    selectedColour_ = k;
}

bool ReplaceColourDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 1; k <= kSwatches; ++k) {
            if (watched == swatch(k)) {
                select(k);
                // The press is used up here; other buttons and other events go on to QDialog.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReplaceColourDialog::refreshPreviews() {
    // Without an eyedropper function the replacement preview keeps the colour it has.
    if (eyedropperColour_) paintWith(replacement_, eyedropperColour_());
    paintWith(replaced_, backColour(swatch(selectedColour_)));
}

void ReplaceColourDialog::replace() {
    // Asks for the eyedropper colour afresh, so what is stored does not depend on the last tick;
    // black stands in when there is no function.
    const QColor colour = eyedropperColour_ ? eyedropperColour_() : QColor(Qt::black);
    // Swatches count from 1 and custom colours from 0: swatch 9 is stored as colour 8.
    chooser_.SetCustomColour(selectedColour_ - 1, valueFromColour(colour));
    accept();
}

}  // namespace tintara::editing
