/*
 * Plays one template's movie in a box of fixed size. LoadPreview blanks the level, asks the host
 * to unpack the template into a movie file, loads that file and then removes it. Because the
 * blanking comes before the unpacking, a template that fails to unpack does not leave the earlier
 * movie on show.
 */
#include "browser/template_preview.h"

#include <QFile>

#include <exception>

#include "browser/browser_host.h"
#include "browser/ready_player.h"
#include "platform/platform.h"
#include "platform/player_widget.h"
#include "platform/twips.h"

namespace tintara::browser {

namespace {

constexpr int kTemplateLevel = 0;

}  // namespace

TemplatePreview::TemplatePreview(BrowserHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("TemplatePreview1"));
    const platform::Platform& p = host.platform();
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setEnabled(false);  // the preview passes no input to the movie
    picture1_->setGeometry(0, 0, platform::twipsToPixels(kBoxTwips, p.twipsPerPixelX()),
                           platform::twipsToPixels(kBoxTwips, p.twipsPerPixelY()));
    // A child of the disabled box, so Qt disables the player with it.
    player_ = new platform::PlayerWidget(picture1_);
    player_->setObjectName(QStringLiteral("ShockwaveFlash3"));
    player_->setScale(platform::PlayerWidget::Scale::ExactFit);
    player_->setBackground(QStringLiteral("000000"));
    // At 15 twips per pixel the player is 78 pixels wide in a box of 81.
    player_->setGeometry(0, 0, platform::twipsToPixels(kPlayerTwips, p.twipsPerPixelX()),
                         platform::twipsToPixels(kPlayerTwips, p.twipsPerPixelY()));
    resize(picture1_->size());
}

// The inner resize raises another event; the sizes match by then, which ends the recursion.
void TemplatePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The control keeps the size of its picture box.
    if (size() != picture1_->size()) resize(picture1_->size());
}

void TemplatePreview::LoadPreview(const QString& fileName) {
    if (!readyPlayer(host_, *player_)) return;
    player_->loadMovie(kTemplateLevel, QString());
    QString moviePath;
    try {
        moviePath = host_.unpackTemplate(fileName);
    } catch (const std::exception&) {
        moviePath.clear();
    }
    // The query string reaches the movie as its root variable previewmode.
    if (!moviePath.isEmpty()) player_->loadMovie(kTemplateLevel, moviePath + QStringLiteral("?previewmode=1"));
    // The player is given a path, so the file must exist until the load has returned.
    if (!moviePath.isEmpty()) QFile::remove(moviePath);
}

}  // namespace tintara::browser
