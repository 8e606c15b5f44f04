/*
 * Lays out the template browser dialog and connects its controls to their handlers. The
 * constructor builds the catalogue column, the detail frames and the button row in turn, and sets
 * the enabled state last. Sizes are written in twips and become pixels in twipsRect, with the
 * platform's scale. Two hidden players read movies, one for the catalogue and one for the details.
 * The part collector's callbacks fill Combo1 and pass a movie's own choice on to partChosen.
 */
#include "browser/template_browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "browser/browser_host.h"
#include "browser/template_preview.h"
#include "platform/platform.h"
#include "platform/player_widget.h"
#include "platform/twips.h"

namespace tintara::browser {

namespace {

// Design sizes, twips.
constexpr int kClientWidth = 11655;
// At 15 twips per pixel (96 dpi) this is 322 pixels.
constexpr int kClientHeight = 4830;
constexpr int kColumnLeft = 120;
// The column ends at 120 + 4455 = 4575, which leaves 105 twips before the "Object" frame at 4680.
constexpr int kColumnWidth = 4455;
constexpr int kFieldHeight = 285;
constexpr int kLabelHeight = 255;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
// The buttons end at 4320 + 375 = 4695, level with the lower edge of the frames.
constexpr int kButtonTop = 4320;
constexpr int kMakerButtonSize = 255;

// The design gives each caption the room that the original's small font
// needed; a caption that does not fit in a wider font takes a smaller one.
void fitCaption(QWidget* control, const QString& text, int room) {
    constexpr double kSmallestPoints = 6.0;
    QFont font = control->font();
    // Goes down in half points, and the maximum keeps the last step on the limit: 6.3 becomes 6,
    // not 5.8. A font sized in pixels reports -1 points, so the loop leaves it alone.
    while (font.pointSizeF() > kSmallestPoints && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
    // A caption that fits gets no font of its own and goes on inheriting its parent's.
    if (font != control->font()) control->setFont(font);
}

// Read-only fields with the button face behind them, as the rest of the dialog.
void makeReadOnlyLook(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
}

}  // namespace

Form4::Form4(BrowserHost& host, FactsCache* cache)
    : QDialog(&host.mainWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host), cache_(cache) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Templates..."));
    // Closing deletes the object, so it must be made with new, and no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QRect client = twipsRect(0, 0, kClientWidth, kClientHeight);
    setFixedSize(client.size());

    // The widget pointers have no value until these three calls have run, so nothing that touches
    // a control may come before them.
    buildCatalogue();
    buildDetails();
    buildButtons();
    SetDetailsEnabled(false, false);
}

// The widgets are children of the dialog or its frames, and Qt deletes them with their parent.
Form4::~Form4() = default;

// The two axes are scaled separately, as the platform may report different values for them. The
// result is relative to the parent of the widget it is used for.
QRect Form4::twipsRect(int left, int top, int width, int height) const {
    const platform::Platform& p = host_.platform();
    return platform::twipsRect(left, top, width, height, p.twipsPerPixelX(), p.twipsPerPixelY());
}

QLineEdit* Form4::makeField(QWidget* frame, const char* name, int left, int top, int width) {
    auto* field = new QLineEdit(frame);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    makeReadOnlyLook(field);
    field->setGeometry(twipsRect(left, top, width, kFieldHeight));
    return field;
}

QLabel* Form4::makeLabel(QWidget* frame, const char* name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(left, top, width, kLabelHeight));
    // The room is the label's width in pixels, so the geometry has to be set first.
    fitCaption(label, text, label->width());
    labels_ << label;
    return label;
}

void Form4::buildCatalogue() {
    auto makeList = [this](const char* name, int top, int height) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setGeometry(twipsRect(kColumnLeft, top, kColumnWidth, height));
        return list;
    };
    // List6 and List7 share the column with List2: 120 to 2130 and 2280 to 4290 against 120 to
    // 4275. SortOut shows either List2 or the pair. Being hidden also matters to the handlers:
    // list7Clicked does nothing while List7 is hidden.
    list2_ = makeList("List2", 120, 4155);
    list6_ = makeList("List6", 120, 2010);
    list7_ = makeList("List7", 2280, 2010);
    // The flat view until SortOut shows what "Categorized" asks for.
    list6_->hide();
    list7_->hide();

    check2_ = new QCheckBox(QStringLiteral("Categorized"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setGeometry(twipsRect(3360, 4320, 1215, 375));
    // The caption has only what the box, its spacing and two spare pixels leave of the width.
    fitCaption(check2_, check2_->text(),
               check2_->width() - style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                   style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2);
    // The signal also comes when setCategorized changes the state in code, so that writes the
    // setting and calls SortOut as well; setting the state it already has does neither.
    connect(check2_, &QCheckBox::toggled, this, [this] { check2Clicked(); });
    connectCatalogueClicks();

    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->addItems({QStringLiteral("Object Sort"), QStringLiteral("Object From")});
    // Filling an empty combo box makes its first item current; this takes that choice away. The
    // signal is connected further down, so neither change runs SortOut during building.
    combo2_->setCurrentIndex(-1);
    combo2_->hide();
    // No list depends on the sort choice; choosing one only shows the view again.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] { SortOut(); });

    // Never shown: it only loads movies so that their variables can be read. Its engine is made at
    // the first use, by readyPlayer.
    cataloguePlayer_ = new platform::PlayerWidget(this);
    cataloguePlayer_->setObjectName(QStringLiteral("ShockwaveFlash2"));
    cataloguePlayer_->setScale(platform::PlayerWidget::Scale::ShowAll);
    cataloguePlayer_->hide();
}

void Form4::buildDetails() {
    frame1_ = new QGroupBox(QStringLiteral("Object"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // The frames run from 4680 to 8535 and from 8640 to 11535, which leaves a margin of 120 at the
    // right edge of the client area.
    frame1_->setGeometry(twipsRect(4680, 120, 3855, 4575));
    frame2_ = new QGroupBox(QStringLiteral("Template"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(twipsRect(8640, 120, 2895, 975));
    frame3_ = new QGroupBox(QStringLiteral("Template Options"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setGeometry(twipsRect(8640, 1200, 2895, 3495));

    constexpr int kLabelLeft = 120, kLabelWidth = 855, kFieldLeft = 1080, kFieldWidth = 2655;
    makeLabel(frame1_, "Label1", QStringLiteral("Title:"), kLabelLeft, 240, kLabelWidth);
    makeLabel(frame1_, "Label2", QStringLiteral("Price:"), kLabelLeft, 600, kLabelWidth);
    makeLabel(frame1_, "Label3", QStringLiteral("Description:"), kLabelLeft, 960, kLabelWidth);
    makeLabel(frame1_, "Label4", QStringLiteral("Sort:"), kLabelLeft, 2160, kLabelWidth);
    makeLabel(frame1_, "Label5", QStringLiteral("From:"), kLabelLeft, 2520, kLabelWidth);
    makeLabel(frame1_, "Label6", QStringLiteral("Part:"), kLabelLeft, 2880, kLabelWidth);
    // Starts further right than the other labels but ends with them: 240 + 735 = 975 = 120 + 855.
    makeLabel(frame1_, "Label11", QStringLiteral("Preview:"), 240, 3240, kFieldLeft - 240 - 105);
    text1_ = makeField(frame1_, "Text1", kFieldLeft, 240, kFieldWidth);
    text2_ = makeField(frame1_, "Text2", kFieldLeft, 600, kFieldWidth);
    text3_ = new QPlainTextEdit(frame1_);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setReadOnly(true);
    text3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    makeReadOnlyLook(text3_);
    text3_->setGeometry(twipsRect(kFieldLeft, 960, kFieldWidth, 1125));
    text4_ = makeField(frame1_, "Text4", kFieldLeft, 2160, kFieldWidth);
    constexpr int kMakerLeft1 = 3480;
    // The field gives up room for the maker button: it is 3480 - 45 - 1080 = 2355 wide, and the
    // button ends at 3480 + 255 = 3735, where the full-width fields end.
    text5_ = makeField(frame1_, "Text5", kFieldLeft, 2520, kMakerLeft1 - 45 - kFieldLeft);
    combo1_ = new QComboBox(frame1_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(twipsRect(kFieldLeft, 2880, kFieldWidth, 315));
    // A part chosen by the user; "selectpart" chooses in code (partChosen).
    connect(combo1_, &QComboBox::activated, this, [this] { partChosen(); });
    preview_ = new TemplatePreview(host_, frame1_);
    // Only the position is taken from the rectangle; the preview's size is not set here.
    preview_->move(twipsRect(kFieldLeft, 3240, 0, 0).topLeft());

    auto makeMakerButton = [this](QWidget* frame, const char* name, int left, int top) {
        auto* button = new QToolButton(frame);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
        button->setGeometry(twipsRect(left, top, kMakerButtonSize, kMakerButtonSize));
        return button;
    };
    command3_ = makeMakerButton(frame1_, "Command3", kMakerLeft1, 2520);
    connect(command3_, &QToolButton::clicked, this, &Form4::openObjectMakerSite);

    constexpr int kFieldWidth2 = 1695, kMakerLeft2 = 2520;
    makeLabel(frame2_, "Label7", QStringLiteral("Size:"), kLabelLeft, 240, kLabelWidth);
    makeLabel(frame2_, "Label8", QStringLiteral("From:"), kLabelLeft, 600, kLabelWidth);
    text6_ = makeField(frame2_, "Text6", kFieldLeft, 240, kFieldWidth2);
    // Same arrangement as Text5: 1395 wide, with the button ending at 2775 like Text6 above.
    text7_ = makeField(frame2_, "Text7", kFieldLeft, 600, kMakerLeft2 - 45 - kFieldLeft);
    command4_ = makeMakerButton(frame2_, "Command4", kMakerLeft2, 600);
    connect(command4_, &QToolButton::clicked, this, &Form4::openTemplateMakerSite);

    list1_ = new QListWidget(frame3_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(twipsRect(120, 240, 2655, 3180));

    detailsPlayer_ = new platform::PlayerWidget(this);
    detailsPlayer_->setObjectName(QStringLiteral("ShockwaveFlash1"));
    detailsPlayer_->setScale(platform::PlayerWidget::Scale::ShowAll);
    detailsPlayer_->hide();
    connect(detailsPlayer_, &platform::PlayerWidget::fsCommand, this, &Form4::detailsCommand);
    collector_.setAddHandler([this](const std::string& part) {
        // Adding chooses nothing: the list stays without a choice until one is made.
        const QSignalBlocker quiet(combo1_);
        // The first item added to an empty combo box becomes current by itself, so the index from
        // before, -1 at that point, is put back after adding.
        const int chosen = combo1_->currentIndex();
        combo1_->addItem(QString::fromStdString(part));
        combo1_->setCurrentIndex(chosen);
        combo1_->setEnabled(true);
    });
    // The index counts the collector's parts. It fits Combo1 because each "addpart" appends one
    // entry to both, so both have to be empty when a collecting starts.
    collector_.setSelectHandler([this](int index) {
        {
            const QSignalBlocker quiet(combo1_);
            combo1_->setCurrentIndex(index);
        }
        // Runs after the blocker is gone, so signals of Combo1 work again. The call is needed
        // because "activated" comes only from the user's choice.
        partChosen();
    });
}

void Form4::buildButtons() {
    auto makeButton = [this](const char* name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default otherwise, and the one with the focus would
        // take Enter away from OK.
        button->setAutoDefault(false);
        button->setGeometry(twipsRect(left, kButtonTop, kButtonWidth, kButtonHeight));
        return button;
    };
    command1_ = makeButton("Command1", QStringLiteral("OK"), 120);
    command1_->setDefault(true);
    command2_ = makeButton("Command2", QStringLiteral("Cancel"), 1200);  // Escape rejects the dialog too
    // The three buttons stand 1080 apart; this one ends at 3255, just before Check2 at 3360.
    command5_ = makeButton("Command5", QStringLiteral("Get More"), 2280);
    connect(command1_, &QPushButton::clicked, this, &Form4::okClicked);
    // Closing also deletes the dialog, because of WA_DeleteOnClose.
    connect(command2_, &QPushButton::clicked, this, &QDialog::close);
    connect(command5_, &QPushButton::clicked, this, &Form4::getMore);
}

}  // namespace tintara::browser
