// The details side of the template browser: the fields the selected
// template's movie fills, its options and parts, the part choice, and the
// buttons. Every step passes over its own failure; only OK says anything.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <exception>

#include "browser/browser_host.h"
#include "browser/ready_player.h"
#include "browser/template_browser.h"
#include "browser/template_preview.h"
#include "browser/template_version_check.h"
#include "movie/player.h"
#include "platform/download_page.h"
#include "platform/platform.h"
#include "platform/player_widget.h"
#include "platform/super_shell.h"

namespace tintara::browser {

namespace {

constexpr int kTemplateLevel = 0;

// A field takes the variable's text; a variable the movie lacks leaves the
// text of the template shown before.
void readInto(platform::PlayerWidget& player, const char* variable, QLineEdit* field) {
    if (std::optional<QString> value = player.getVariable(QString::fromLatin1(variable))) {
        field->setText(*value);
        field->setCursorPosition(0);  // a long text shows from its start
    }
}

void readInto(platform::PlayerWidget& player, const char* variable, QPlainTextEdit* field) {
    if (std::optional<QString> value = player.getVariable(QString::fromLatin1(variable))) field->setPlainText(*value);
}

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

void Form4::SetDetailsEnabled(bool enabled, bool keepPartList) {
    for (QWidget* w : std::initializer_list<QWidget*>{frame1_, text1_, text2_, text3_, text4_, text5_, frame2_,
                                                      text6_, text7_, frame3_, list1_})
        w->setEnabled(enabled);
    for (QLabel* label : labels_) label->setEnabled(enabled);
    if (!keepPartList) combo1_->setEnabled(enabled);
}

void Form4::loadSelectedInDetailsPlayer() {
    if (!readyPlayer(host_, *detailsPlayer_)) return;
    detailsPlayer_->loadMovie(kTemplateLevel, QString());
    const int entry = selectedEntry();
    if (entry < 0 || entry >= list3_.size()) return;
    QString moviePath;
    try {
        moviePath = host_.unpackTemplate(list3_[entry]);
    } catch (const std::exception&) {
        return;
    }
    if (moviePath.isEmpty()) return;
    detailsPlayer_->loadMovie(kTemplateLevel, moviePath);
    QFile::remove(moviePath);
}

void Form4::readDetailFields() {
    platform::PlayerWidget& player = *detailsPlayer_;
    readInto(player, "title", text1_);
    readInto(player, "price", text2_);
    readInto(player, "description", text3_);
    readInto(player, "category", text4_);
    readInto(player, "objectmakersitename", text5_);
    readInto(player, "templatemakersitename", text7_);
}

void Form4::showSelectedTemplate() {
    SetDetailsEnabled(false, false);
    // The collecting starts before the load: the load runs the movie's first
    // frame, and the parts that frame announces count as well.
    {
        const QSignalBlocker quiet(combo1_);
        combo1_->clear();
    }
    collector_.start();
    loadSelectedInDetailsPlayer();
    readDetailFields();
    text10_ = QStringLiteral("0");
    text10_ = detailsPlayer_->getVariable(QStringLiteral("templatecodeversion")).value_or(text10_);
    if (!isNumber(text10_)) text10_ = QStringLiteral("0");
    collectParts();
    SetDetailsEnabled(true, true);
    const int entry = selectedEntry();
    preview_->LoadPreview(entry >= 0 && entry < list3_.size() ? list3_[entry] : QString());
}

void Form4::collectParts() {
    if (!detailsPlayer_->hasPlayer() || !detailsPlayer_->player().hasMovie()) return;
    PartCollector::stepFrames(detailsPlayer_->player());
}

void Form4::partChosen() {
    collector_.stopCollecting();
    loadSelectedInDetailsPlayer();
    text6_->setText(QStringLiteral("0 x 0"));
    // Part k of the list is frame k of the movie.
    if (combo1_->currentIndex() >= 0) detailsPlayer_->gotoFrame(combo1_->currentIndex());
    // A template may give each part its own details.
    readDetailFields();
}

void Form4::detailsCommand(const QString& command, const QString& args) {
    const QString name = command.toLower();
    if (name == QLatin1String("setsize")) {
        text6_->setText(args);
        text6_->setCursorPosition(0);
    } else if (name == QLatin1String("additem")) {
        const QString option = args.section(QLatin1Char('&'), 0, 0);
        if (list1_->findItems(option, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) list1_->addItem(option);
    } else if (name == QLatin1String("clearitems")) {
        list1_->clear();
    } else {
        collector_.handleCommand(command.toStdString(), args.toStdString());
    }
}

void Form4::okClicked() {
    if (!TemplateVersionCheck(text10_)) {
        host_.platform().message(this, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                                 QStringLiteral("Unable to load template!"));
        return;
    }
    host_.setPictureChanged(false);
    const int part = combo1_->currentIndex();
    const int entry = selectedEntry();
    try {
        host_.loadTemplate(entry >= 0 && entry < list3_.size() ? list3_[entry] : QString(),
                           QString::number(part < 0 ? 0 : part));
    } catch (const std::exception&) {
        // A template file that can no longer be read leaves the main window
        // without a template; the browser closes all the same.
    }
    close();
}

void Form4::openSite(const QString& variable) {
    if (std::optional<QString> site = detailsPlayer_->getVariable(variable))
        platform::SuperShell(host_.platform(), *site);
}

void Form4::openObjectMakerSite() { openSite(QStringLiteral("objectmakersite")); }
void Form4::openTemplateMakerSite() { openSite(QStringLiteral("templatemakersite")); }

void Form4::getMore() {
    platform::SuperShell(host_.platform(), platform::templateDownloadPage(host_.settings()));
}

}  // namespace tintara::browser
