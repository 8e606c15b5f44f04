/*
 * Drives a movie player from a Qt timer and paints its frames. The player exists once
 * setBaseFolder has run; before that the calls report failure or nothing, while scale and
 * background are kept in fields for the player to come. Events that may change the tick rate or
 * visibility (new folder, load, show, hide) go through restartTimer, which starts or stops the
 * timer. Each tick advances the movie and asks for a repaint, and paintEvent renders the current
 * frame without advancing it.
 */
#include "platform/player_widget.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

#include "movie/player.h"

namespace tintara::platform {

PlayerWidget::PlayerWidget(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the widget before paintEvent, so paintEvent has to cover the whole
    // rectangle itself, even when there is no movie.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&timer_, &QTimer::timeout, this, &PlayerWidget::tick);
}

// Defined here because the header only forward-declares movie::Player, and unique_ptr needs the
// complete type to delete it.
PlayerWidget::~PlayerWidget() = default;

void PlayerWidget::setBaseFolder(const QString& folder) {
    player_ = std::make_unique<movie::Player>(std::filesystem::path(QFile::encodeName(folder).toStdString()));
    // The new player knows nothing of earlier calls, so the remembered scale and background are
    // applied to it again.
    setScale(scale_);
    setBackground(background_);
    player_->setCommandHandler([this](const std::string& command, const std::string& args) {
        emit fsCommand(QString::fromStdString(command), QString::fromStdString(args));
    });
    // The movie plays on; the log says why a part of it may look or act wrong.
    player_->setScriptStoppedHandler([](std::string_view reason) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        qWarning("A movie script was stopped and the movie plays on: %.*s", static_cast<int>(reason.size()),
                 reason.data());
    });
    restartTimer();
}

bool PlayerWidget::loadMovie(int level, const QString& path) {
    if (!player_) return false;
    // The player call stands first so that it also runs for an empty path, sent as "-1"; the
    // result is then false whatever the player answers.
    bool loaded = player_->loadMovie(level, path.isEmpty() ? std::string("-1") : path.toStdString()) &&
                  !path.isEmpty();
    restartTimer();
    update();
    return loaded;
}

std::optional<QString> PlayerWidget::getVariable(const QString& name) {
    if (!player_) return std::nullopt;
    std::optional<std::string> value = player_->getVariable(name.toStdString());
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

bool PlayerWidget::setVariable(const QString& name, const QString& value) {
    if (!player_) return false;
    bool set = player_->setVariable(name.toStdString(), value.toStdString());
    update();
    return set;
}

bool PlayerWidget::gotoFrame(int frame) {
    if (!player_ || !player_->hasMovie()) return false;
    player_->gotoFrame(frame);
    update();
    return true;
}

bool PlayerWidget::tGotoFrame(const QString& target, int frame) {
    if (!player_) return false;
    bool moved = player_->tGotoFrame(target.toStdString(), frame);
    update();
    return moved;
}

std::optional<int> PlayerWidget::tCurrentFrame(const QString& target) {
    if (!player_) return std::nullopt;
    return player_->tCurrentFrame(target.toStdString());
}

void PlayerWidget::setScale(Scale scale) {
    scale_ = scale;
    if (player_)
        player_->setScaleMode(scale == Scale::ExactFit ? movie::ScaleMode::ExactFit : movie::ScaleMode::ShowAll);
}

void PlayerWidget::setBackground(const QString& rrggbb) {
    background_ = rrggbb;
    if (!player_) return;
    if (rrggbb.isEmpty())
        player_->setBackgroundOverride(std::nullopt);
    else
        player_->setBackgroundOverride(QColor(QLatin1Char('#') + rrggbb));
}

void PlayerWidget::restartTimer() {
    double rate = player_ && player_->hasMovie() ? player_->frameRate() : 0.0;
    // Written as !(rate > 0) so that a NaN rate stops the timer too, not just zero or a negative
    // one.
    if (!isVisible() || !(rate > 0)) {
        timer_.stop();
        return;
    }
    // 24 frames a second give 42 ms; 120 or more give 8 ms. A timer already running at that
    // interval is left alone, since starting it again would put off the next tick.
    int interval = std::max(1, int(std::lround(1000.0 / std::min(rate, 120.0))));
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void PlayerWidget::tick() {
    if (!player_) return;
    player_->advanceFrame();
    update();
}

void PlayerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!player_ || !player_->hasMovie() || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), background_.isEmpty() ? QColor(Qt::black) : QColor(QLatin1Char('#') + background_));
        return;
    }
    // Rendered at the pixels of the device painted on: sharp on a high-density
    // screen, and exactly the widget's size when it is drawn into a plain picture.
    const qreal ratio = painter.paintEngine() && painter.paintEngine()->paintDevice()
                            ? painter.paintEngine()->paintDevice()->devicePixelRatioF()
                            : devicePixelRatioF();
    // A 200x100 widget at ratio 1.5 is rendered as 300x150 pixels; setting the ratio on the image
    // makes it cover 200x100 again when drawn.
    QImage frame = player_->render((QSizeF(size()) * ratio).toSize());
    frame.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), frame);
}

void PlayerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    restartTimer();
}

void PlayerWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    restartTimer();
}

}  // namespace tintara::platform
