// The catalogue side of the template browser: entries made from template
// files, the flat and the category view, and the handlers that keep the two
// pointing at the same template. Selection goes by text: the first entry with
// the text is taken, so of two templates with one title the first is found.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>

#include "browser/browser_host.h"
#include "browser/catalogue_reader.h"
#include "browser/category.h"
#include "browser/ready_player.h"
#include "browser/template_browser.h"
#include "platform/player_widget.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace tintara::browser {

namespace {

// The selection, not the current row: a list that takes the focus gets a
// current row without anything being chosen.
int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

QString selectedText(const QListWidget* list) {
    const int row = selectedRow(list);
    return row < 0 ? QString() : list->item(row)->text();
}

// List6 keeps its entries in alphabetical order, as a sorted list box does
// (letter case aside); a new one goes after those that sort equal.
int sortedRow(const QListWidget* list, const QString& text) {
    int row = list->count();
    while (row > 0 && QString::compare(list->item(row - 1)->text(), text, Qt::CaseInsensitive) > 0) --row;
    return row;
}

}  // namespace

void Form4::clearCatalogue() {
    const QSignalBlocker quiet2(list2_);
    const QSignalBlocker quiet6(list6_);
    list2_->clear();
    list4_.clear();
    list5_.clear();
    list5Selected_ = -1;
    list6_->clear();
    normalizedCategories_.clear();
    list3_.clear();
}

void Form4::AddIt(const QString& title, const QString& path) {
    // One load gives both the category and the title.
    const std::optional<TemplateFacts> facts = readTemplateFacts(host_, *cataloguePlayer_, path, cache_);
    if (!facts) return;
    const QString name = facts->title.value_or(title);
    list4_ << facts->category;
    list5_ << name;
    {
        const QSignalBlocker quiet(list2_);
        list2_->addItem(name);
    }
    list3_ << path;
    const QString normalized = NormalizeCategory(facts->category);
    if (normalizedCategories_.contains(normalized)) return;
    normalizedCategories_.insert(normalized);
    const QSignalBlocker quiet(list6_);
    list6_->insertItem(sortedRow(list6_, facts->category), facts->category);
}

QString Form4::FindName(const QString& title, const QString& path) {
    if (!readyPlayer(host_, *cataloguePlayer_)) return title;
    cataloguePlayer_->loadMovie(0, QString());
    QString moviePath;
    try {
        moviePath = host_.unpackTemplate(path);
    } catch (const std::exception&) {
        return title;
    }
    if (moviePath.isEmpty()) return title;
    cataloguePlayer_->loadMovie(0, moviePath);
    QFile::remove(moviePath);
    return cataloguePlayer_->getVariable(QStringLiteral("title")).value_or(title);
}

void Form4::SortOut() {
    const bool on = check2_->isChecked();
    list2_->setVisible(!on);
    list6_->setVisible(on);
    list7_->setVisible(on);
}

void Form4::setCategorized(bool on) { check2_->setChecked(on); }
bool Form4::categorized() const { return check2_->isChecked(); }
void Form4::setSortChoice(int index) { combo2_->setCurrentIndex(index); }
int Form4::sortChoice() const { return combo2_->currentIndex(); }

void Form4::connectCatalogueClicks() {
    // A row chosen by the user is a click; rows chosen in code run the
    // handlers themselves (selectRow). Taking a choice away is no click.
    auto onChoice = [this](QListWidget* list, void (Form4::*handler)()) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list, handler] {
            if (selectedRow(list) >= 0) (this->*handler)();
        });
    };
    onChoice(list2_, &Form4::list2Clicked);
    onChoice(list6_, &Form4::list6Clicked);
    onChoice(list7_, &Form4::list7Clicked);
}

void Form4::check2Clicked() {
    host_.settings().write(platform::settings::kCategorized,
                           check2_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SortOut();
}

int Form4::rowWithText(const QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    return -1;
}

void Form4::selectRow(QListWidget* list, int row, void (Form4::*handler)()) {
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    (this->*handler)();
}

bool Form4::selectTemplateTitle(const QString& title) {
    const int row = rowWithText(list2_, title);
    if (row < 0) return false;
    selectRow(list2_, row, &Form4::list2Clicked);
    return true;
}

int Form4::selectedEntry() const { return selectedRow(list2_); }

void Form4::list2Clicked() {
    keepViewsInStep();
    showSelectedTemplate();
}

void Form4::keepViewsInStep() {
    const QString title = selectedText(list2_);
    if (selectedRow(list7_) >= 0 && selectedText(list7_) == title) return;
    // Each step passes over its own failure.
    if (const int row = list5_.indexOf(title); row >= 0 && selectedRow(list2_) >= 0) list5Selected_ = row;
    if (list5Selected_ >= 0 && list5Selected_ < list4_.size()) {
        if (const int row = categoryRow(list4_[list5Selected_]); row >= 0) selectRow(list6_, row, &Form4::list6Clicked);
    }
    if (const int row = rowWithText(list7_, selectedText(list2_)); row >= 0)
        selectRow(list7_, row, &Form4::list7Clicked);
}

int Form4::categoryRow(const QString& category) const {
    // List6 holds each category as the first template spelled it; a template
    // that spells it another way ("livingroom" for "Living Room") belongs to
    // that entry too, so the entry is found by the compared form.
    const QString normalized = NormalizeCategory(category);
    for (int row = 0; row < list6_->count(); ++row)
        if (NormalizeCategory(list6_->item(row)->text()) == normalized) return row;
    return -1;
}

void Form4::list6Clicked() {
    const int selected = selectedRow(list6_);
    if (selected == text8_ && !list6_->isHidden()) return;
    if (selected < 0) return;
    text8_ = selected;
    {
        const QSignalBlocker quiet(list7_);
        list7_->clear();
        const QString category = NormalizeCategory(list6_->item(selected)->text());
        for (int i = 0; i < list4_.size() && i < list5_.size(); ++i)
            if (NormalizeCategory(list4_[i]) == category) list7_->addItem(list5_[i]);
    }
    if (!list7_->isHidden() && list7_->count() > 0) selectRow(list7_, 0, &Form4::list7Clicked);
}

void Form4::list7Clicked() {
    if (list7_->isHidden() || selectedRow(list7_) < 0) return;
    const QString title = selectedText(list7_);
    if (selectedRow(list2_) >= 0 && selectedText(list2_) == title) return;
    selectTemplateTitle(title);
}

}  // namespace tintara::browser
