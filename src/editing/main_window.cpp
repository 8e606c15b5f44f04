#include "editing/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "editing/effects_command.h"
#include "editing/eyedropper.h"
#include "editing/held_dialogs.h"
#include "editing/image_editing.h"
#include "editing/movie_area_menu.h"
#include "editing/part_editor.h"
#include "editing/part_history.h"
#include "editing/picture_buttons.h"
#include "editing/twips.h"
#include "platform/platform.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/title.h"

namespace tintara::editing {

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setEnabled(false);  // each button gets its action with its command
    return button;
}

QWidget* makeStrip(QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("Picture5"));
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x00, 0xFF));  // magenta until the first pick
    strip->setPalette(palette);
    strip->hide();
    return strip;
}

}  // namespace

MainWindow::MainWindow(platform::Platform& platform, platform::SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform), settings_(settings) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(platform::kAppTitle));

    // The movie area passes no mouse or keyboard input to the movie.
    movieArea_ = new QWidget(this);
    movieArea_->setObjectName(QStringLiteral("Picture3"));
    movieArea_->setEnabled(false);
    movieArea_->setAutoFillBackground(true);
    QPalette black = movieArea_->palette();
    black.setColor(QPalette::Window, Qt::black);
    movieArea_->setPalette(black);
    mainPlayer_ = new platform::PlayerWidget(movieArea_);
    mainPlayer_->setObjectName(QStringLiteral("ShockwaveFlash1"));
    mainPlayer_->setScale(platform::PlayerWidget::Scale::ExactFit);
    mainPlayer_->setBackground(QStringLiteral("000000"));
    hiddenPlayer_ = new platform::PlayerWidget(this);
    hiddenPlayer_->setObjectName(QStringLiteral("ShockwaveFlash2"));
    hiddenPlayer_->setScale(platform::PlayerWidget::Scale::ShowAll);
    hiddenPlayer_->hide();

    const char* firstCaptions[] = {"Change...", "Save As...", "Gradient..."};
    const char* secondCaptions[] = {"Templates...", "Effects...", "Plain Colour..."};
    for (int i = 0; i < kButtonsPerRow; ++i) {
        firstRow_[std::size_t(i)] =
            makeButton(this, QStringLiteral("Command1_%1").arg(i), QString::fromLatin1(firstCaptions[i]));
        secondRow_[std::size_t(i)] =
            makeButton(this, QStringLiteral("Command2_%1").arg(i), QString::fromLatin1(secondCaptions[i]));
    }
    strip_ = makeStrip(this);

    // Hidden state controls.
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->hide();
    check3_ = new QCheckBox(QStringLiteral("Show Eyedropper Tool"), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    check3_->hide();
    connect(check3_, &QCheckBox::toggled, this, &MainWindow::onEyedropperToolToggled);

    // The main window takes the drops over the movie area, which takes no input.
    setAcceptDrops(true);
    ResizeMainWindow();
    history_ = new PartHistory(*this);
    movieAreaMenu_ = new MovieAreaMenu(*this, *history_);
    heldDialogs_ = new HeldDialogs(*this);
    partEditor_ = new PartEditor(*this);
    imageEditing_ = new ImageEditing(*this);
    pictureButtons_ = new PictureButtons(*this);
    effects_ = new EffectsCommand(*this);
    eyedropper_ = new Eyedropper(*this);
}

int MainWindow::toPixelsX(double twips) const { return twipsToPixels(twips, platform_.twipsPerPixelX()); }
int MainWindow::toPixelsY(double twips) const { return twipsToPixels(twips, platform_.twipsPerPixelY()); }

void MainWindow::setMovieSize(int widthTwips, int heightTwips) {
    movieWidth_ = widthTwips;
    movieHeight_ = heightTwips;
}

void MainWindow::setWorkingFolder(const QString& folder) {
    mainPlayer_->setBaseFolder(folder);
    hiddenPlayer_->setBaseFolder(folder);
}

void MainWindow::measureMargins() {
    if (!isVisible()) return;  // the window system tells the frame only for a shown window
    QRect outer = frameGeometry();
    QRect client = geometry();
    allowX_ = int(std::nearbyint((outer.width() - client.width()) * platform_.twipsPerPixelX()));
    allowY_ = int(std::nearbyint((outer.height() - client.height()) * platform_.twipsPerPixelY()));
}

bool MainWindow::showsEyedropperTool() const { return check3_->isChecked(); }
void MainWindow::setShowEyedropperTool(bool on) { check3_->setChecked(on); }

bool MainWindow::pictureChanged() const { return check1_->isChecked(); }
void MainWindow::setPictureChanged(bool changed) {
    check1_->setChecked(changed);
    if (!changed) history_->markSaved();
}

void MainWindow::onEyedropperToolToggled(bool on) {
    settings_.write(platform::settings::kShowEyedropperTool, on ? QStringLiteral("1") : QStringLiteral("0"));
    strip_->setVisible(on);
    ResizeMainWindow();
}

void MainWindow::placeButtonRow(const std::array<QPushButton*, kButtonsPerRow>& row, int topTwips,
                                int widthTwips) {
    // Edges are converted one by one, so the row covers the width exactly.
    double buttonWidth = double(widthTwips) / kButtonsPerRow;
    int top = toPixelsY(topTwips);
    int height = toPixelsY(kButtonHeight);
    for (int i = 0; i < kButtonsPerRow; ++i) {
        int left = toPixelsX(i * buttonWidth);
        int right = toPixelsX((i + 1) * buttonWidth);
        row[std::size_t(i)]->setGeometry(left, top, right - left, height);
    }
}

int MainWindow::captionsWidth() const {
    int widest = 0;
    for (const auto* row : {&firstRow_, &secondRow_})
        for (const QPushButton* button : *row) widest = std::max(widest, button->sizeHint().width());
    return widest * kButtonsPerRow;
}

void MainWindow::ResizeMainWindow() {
    const int w = movieWidth_;
    const int h = movieHeight_;
    // A movie narrower than the button captions need gets a wider window, in
    // which it keeps its size and sits in the middle, so no caption is cut.
    const int clientWidthPixels = std::max(toPixelsX(w), captionsWidth());
    const int movieLeft = (clientWidthPixels - toPixelsX(w)) / 2;
    movieArea_->setGeometry(movieLeft, 0, toPixelsX(w), toPixelsY(h));
    mainPlayer_->setGeometry(0, 0, toPixelsX(w), toPixelsY(h));

    int outerWidth = w + allowX_;
    int outerHeight = h + kButtonHeight + kButtonHeight + allowY_;
    if (showsEyedropperTool()) outerHeight += kStripHeight;
    setFixedSize(clientWidthPixels, toPixelsY(outerHeight - allowY_));
    // A minimum width of the window system widens the buttons with the window.
    outerWidth = std::max(outerWidth, int(std::nearbyint(width() * platform_.twipsPerPixelX())) + allowX_);

    const int clientWidth = outerWidth - allowX_;
    const int firstTop = h;
    const int secondTop = firstTop + kButtonHeight;
    placeButtonRow(firstRow_, firstTop, clientWidth);
    placeButtonRow(secondRow_, secondTop, clientWidth);
    // The strip is as wide as the outer window; the border hides what reaches past the client.
    strip_->setGeometry(0, toPixelsY(secondTop + kButtonHeight), toPixelsX(outerWidth), toPixelsY(kStripHeight));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A held window takes no input, its close box included.
    if (event->spontaneous() && heldDialogs_->holding()) {
        event->ignore();
        return;
    }
    if (queryClose_ && !queryClose_()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The movie area is disabled, so its requests reach this window.
    if (!movieArea_->geometry().contains(event->pos())) {
        QWidget::contextMenuEvent(event);
        return;
    }
    movieAreaMenu_->popup(event->globalPos());
}

namespace {

bool isTemplateFile(const QString& path) { return path.endsWith(QLatin1String(".kova"), Qt::CaseInsensitive); }

}  // namespace

std::optional<QString> MainWindow::droppedFile(const QMimeData* data, QPoint pos) const {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return std::nullopt;
    const QString path = data->urls().first().toLocalFile();
    // A template anywhere on the window; a picture only over the movie area.
    if (isTemplateFile(path)) {
        if (!templateDrop_) return std::nullopt;
    } else if (!movieArea_->geometry().contains(pos)) {
        return std::nullopt;
    }
    return path;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Over the buttons a picture is refused, but it may still move over the movie area.
    if (event->mimeData() && event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1)
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedFile(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = droppedFile(event->mimeData(), event->position().toPoint());
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag's source waits for the answer; the menus and dialogs come after it.
    const QString file = *path;
    QTimer::singleShot(0, this, [this, file] {
        if (isTemplateFile(file))
            templateDrop_(file);
        else
            imageEditing_->importDroppedFile(file);
    });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known once the window system has framed the window; a
    // window manager that reparents tells it a little later still.
    QTimer::singleShot(0, this, &MainWindow::frameMayHaveChanged);
    QTimer::singleShot(kFrameSettleMs, this, &MainWindow::frameMayHaveChanged);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Framing by the window manager moves the window.
    QTimer::singleShot(0, this, &MainWindow::frameMayHaveChanged);
}

void MainWindow::frameMayHaveChanged() {
    const int oldX = allowX_, oldY = allowY_;
    measureMargins();
    if (allowX_ == oldX && allowY_ == oldY) return;
    // The fit on the screen was tested with another frame: test it again from
    // the declared size.
    partEditor_->commands().refit();
}

}  // namespace tintara::editing
