#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>

#include "browser/part_collector.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::browser {

class BrowserHost;
class FactsCache;
class TemplatePreview;

// The template browser Form4, "Templates...": the catalogue of installed
// templates on the left (a flat list of titles, or categories with their
// titles), the selected template's details, parts and live preview on the
// right, and OK to load it in the main window at the chosen part. It is made
// for one opening and deletes itself when it closes.
class Form4 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSortChoices = 2;  // "Object Sort", "Object From"

    // cache: facts of earlier openings (may be null); it must outlive the browser.
    Form4(BrowserHost& host, FactsCache* cache);
    ~Form4() override;

    // The catalogue (template_catalogue.cpp).
    void clearCatalogue();
    void AddIt(const QString& title, const QString& path);
    QString FindName(const QString& title, const QString& path);
    void SortOut();
    // Selects the first entry of List2 with this text, which runs its click;
    // false when there is none.
    bool selectTemplateTitle(const QString& title);
    // Check2 and Combo2 as the opening restores them from the settings.
    void setCategorized(bool on);
    bool categorized() const;
    void setSortChoice(int index);
    int sortChoice() const;

    // The details (template_details.cpp).
    void SetDetailsEnabled(bool enabled, bool keepPartList);
    QString templateCodeVersion() const { return text10_; }  // Text10
    bool collectingParts() const { return collector_.collecting(); }  // Check1

    // OK, Cancel, the maker links and "Get More".
    void okClicked();
    void openObjectMakerSite();
    void openTemplateMakerSite();
    void getMore();

    platform::PlayerWidget& detailsPlayer() const { return *detailsPlayer_; }     // ShockwaveFlash1
    platform::PlayerWidget& cataloguePlayer() const { return *cataloguePlayer_; } // ShockwaveFlash2
    TemplatePreview& preview() const { return *preview_; }                       // TemplatePreview1

    // The hidden lists: entry i of each describes the i-th template added.
    const QStringList& paths() const { return list3_; }       // List3
    const QStringList& categories() const { return list4_; }  // List4
    const QStringList& titles() const { return list5_; }      // List5

private:
    void buildCatalogue();
    void buildDetails();
    void buildButtons();
    QRect twipsRect(int left, int top, int width, int height) const;
    QLineEdit* makeField(QWidget* frame, const char* name, int left, int top, int width);
    QLabel* makeLabel(QWidget* frame, const char* name, const QString& text, int left, int top, int width);

    // Handlers of the catalogue.
    void connectCatalogueClicks();
    void check2Clicked();
    void list2Clicked();
    void keepViewsInStep();
    void list6Clicked();
    void list7Clicked();
    // Selects row in list without its signal, then runs handler, as a click would.
    void selectRow(QListWidget* list, int row, void (Form4::*handler)());
    static int rowWithText(const QListWidget* list, const QString& text);
    int categoryRow(const QString& category) const;
    int selectedEntry() const;  // List2's selected index, -1 for none

    // Handlers of the details.
    void showSelectedTemplate();
    void readDetailFields();
    void collectParts();
    void partChosen();
    void detailsCommand(const QString& command, const QString& args);
    void loadSelectedInDetailsPlayer();
    void openSite(const QString& variable);

    BrowserHost& host_;
    FactsCache* cache_;

    // Catalogue.
    QListWidget* list2_;
    QListWidget* list6_;
    QListWidget* list7_;
    QStringList list3_;
    QStringList list4_;
    QStringList list5_;
    int list5Selected_ = -1;
    QSet<QString> normalizedCategories_;  // NormalizeCategory of every entry of List6
    int text8_ = -2;
    QCheckBox* check2_;
    QComboBox* combo2_;
    platform::PlayerWidget* cataloguePlayer_;

    // Details.
    QGroupBox* frame1_;
    QGroupBox* frame2_;
    QGroupBox* frame3_;
    QList<QLabel*> labels_;  // Label1 to Label8 and Label11
    QLineEdit* text1_;
    QLineEdit* text2_;
    QPlainTextEdit* text3_;
    QLineEdit* text4_;
    QLineEdit* text5_;
    QLineEdit* text6_;
    QLineEdit* text7_;
    QComboBox* combo1_;
    QListWidget* list1_;
    QToolButton* command3_;
    QToolButton* command4_;
    TemplatePreview* preview_;
    platform::PlayerWidget* detailsPlayer_;
    PartCollector collector_;
    QString text10_ = QStringLiteral("0");

    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command5_;
};

}  // namespace tintara::browser
