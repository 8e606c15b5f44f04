#include "gradient/gradient_dialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <exception>

#include "gradient/picture_box.h"
#include "gradient/random_source.h"
#include "platform/platform.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace tintara::gradient {

namespace {

namespace keys = platform::settings;

constexpr int kClientWidth = 4455;
constexpr int kClientHeight = 3015;
constexpr int kMargin = 120;
constexpr int kPreviewSide = 2415;
constexpr int kBarTop = 2640;
constexpr int kBarHeight = 255;
constexpr int kButtonLeft = 2640;
constexpr int kButtonWidth = 1695;
constexpr int kButtonHeight = 375;
constexpr int kPictureSide = kGradientPictureSide;  // pixels across
constexpr int kMaxPosition = 360;
constexpr int kCommonStep = 45;
constexpr double kWholeColourRange = 16777215;

int nearest(double value) { return int(std::nearbyint(value)); }

// A stored whole number, or 0 when there is none.
int storedNumber(const QString& text) {
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? value : 0;
}

}  // namespace

GradientDialog::GradientDialog(Services services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)), mGradient_(services_.platform) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Gradient..."));
    makeControls();

    // Loading: the hidden picture's width is 256 pixels, its height as many twips.
    const double tppX = services_.platform.twipsPerPixelX(), tppY = services_.platform.twipsPerPixelY();
    const double sideTwips = kPictureSide * tppX;
    picture2_->resize(platform::twipsToPixels(sideTwips, tppX), platform::twipsToPixels(sideTwips, tppY));
    LoadGradientSettings();
    positionChanged();
}

GradientDialog::~GradientDialog() = default;

void GradientDialog::makeControls() {
    const double tppX = services_.platform.twipsPerPixelX(), tppY = services_.platform.twipsPerPixelY();
    auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(platform::twipsRect(left, top, width, height, tppX, tppY));
    };
    setFixedSize(platform::twipsToPixels(kClientWidth, tppX), platform::twipsToPixels(kClientHeight, tppY));

    picture1_ = new PictureBox(true, this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    place(picture1_, kMargin, kMargin, kPreviewSide, kPreviewSide);

    hScroll1_ = new QScrollBar(Qt::Horizontal, this);
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    hScroll1_->setRange(0, kMaxPosition);
    hScroll1_->setSingleStep(1);
    hScroll1_->setPageStep(1);
    // Change comes once a drag ends; while the thumb moves, only the preview follows.
    hScroll1_->setTracking(false);
    place(hScroll1_, kMargin, kBarTop, kPreviewSide, kBarHeight);
    connect(hScroll1_, &QScrollBar::valueChanged, this, &GradientDialog::positionChanged);
    connect(hScroll1_, &QScrollBar::sliderMoved, this, &GradientDialog::tracking);

    command2_ = makeButton(QStringLiteral("Command2"), QStringLiteral("OK"), 120);
    command2_->setDefault(true);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    command3_ = makeButton(QStringLiteral("Command3"), QStringLiteral("Apply To..."), 600);
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (services_.applyTo) services_.applyTo();
    });
    firstColour_ = makeButton(QStringLiteral("Command1_0"), QStringLiteral("First Colour..."), 1080);
    connect(firstColour_, &QPushButton::clicked, this, [this] { chooseColour(0); });
    secondColour_ = makeButton(QStringLiteral("Command1_1"), QStringLiteral("Second Colour..."), 1560);
    connect(secondColour_, &QPushButton::clicked, this, [this] { chooseColour(1); });
    check1_ = makeButton(QStringLiteral("Check1"), QStringLiteral("Snap To Common"), 2040);
    check1_->setCheckable(true);
    connect(check1_, &QPushButton::clicked, this, &GradientDialog::snapToggled);
    command4_ = makeButton(QStringLiteral("Command4"), QStringLiteral("Randomize"), 2520);
    connect(command4_, &QPushButton::clicked, this, &GradientDialog::randomize);

    picture2_ = new PictureBox(false, this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->hide();
}

QPushButton* GradientDialog::makeButton(const QString& name, const QString& caption, int top) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(platform::twipsRect(kButtonLeft, top, kButtonWidth, kButtonHeight,
                                            services_.platform.twipsPerPixelX(), services_.platform.twipsPerPixelY()));
    return button;
}

const QImage& GradientDialog::committedPicture() const { return picture2_->picture(); }

bool GradientDialog::snapping() const { return check1_->isChecked(); }

void GradientDialog::LoadGradientSettings() {
    mGradient_.setColor1(storedNumber(services_.settings.read(keys::kGradientColour0)));
    mGradient_.setColor2(storedNumber(services_.settings.read(keys::kGradientColour1)));
    int position = storedNumber(services_.settings.read(keys::kGradientAngle));
    if (position < 0 || position > kMaxPosition) position = 0;
    const QSignalBlocker quiet(hScroll1_);  // loading runs the handling itself
    hScroll1_->setValue(position);
}

void GradientDialog::SaveGradientSettings() {
    services_.settings.write({{keys::kGradientColour0, QString::number(mGradient_.Color1())},
                              {keys::kGradientColour1, QString::number(mGradient_.Color2())},
                              {keys::kGradientAngle, QString::number(hScroll1_->value())}});
}

void GradientDialog::positionChanged() {
    if (snapping()) {
        // Moving the position raises this handling once more; the result is the same.
        const int snapped = kCommonStep * nearest(hScroll1_->value() / double(kCommonStep));
        if (snapped != hScroll1_->value()) hScroll1_->setValue(snapped);
    }
    tracking(hScroll1_->value());
    picture2_->commit();
    SaveGradientSettings();
}

void GradientDialog::tracking(int position) {
    // Position 0 and 360 both point right; moving right turns clockwise.
    mGradient_.setAngle(float(kMaxPosition - position));
    if (snapping()) mGradient_.setAngle(float(kCommonStep * nearest(mGradient_.Angle() / double(kCommonStep))));
    mGradient_.Draw(*picture1_);
    mGradient_.Draw(*picture2_);
    picture1_->update();
}

void GradientDialog::snapToggled() {
    positionChanged();
    const int step = snapping() ? kCommonStep : 1;
    hScroll1_->setSingleStep(step);
    hScroll1_->setPageStep(step);
}

void GradientDialog::chooseColour(int index) {
    // Each step that fails is skipped and the next one runs.
    int colour = index == 0 ? mGradient_.Color1() : mGradient_.Color2();
    bool chosen = false;
    try {
        chosen = services_.chooseColour && services_.chooseColour(colour, this);
    } catch (const std::exception&) {
        chosen = false;
    }
    if (chosen) (index == 0 ? mGradient_.setColor1(colour) : mGradient_.setColor2(colour));
    try {
        positionChanged();
    } catch (const std::exception&) {
    }
}

void GradientDialog::randomize() {
    RandomSource& random = *services_.random;
    random.seedFromClock();
    mGradient_.setColor1(nearest(random.next() * kWholeColourRange));
    mGradient_.setColor2(nearest(random.next() * kWholeColourRange));
    {
        const QSignalBlocker quiet(hScroll1_);  // the handling runs once below, moved or not
        hScroll1_->setValue(nearest(random.next() * kMaxPosition));
    }
    positionChanged();
}

void GradientDialog::reject() { command2_->click(); }  // Esc presses OK

void GradientDialog::closeEvent(QCloseEvent* event) {
    // The dialog lasts for the whole run: closing only hides it.
    event->ignore();
    hide();
}

}  // namespace tintara::gradient
