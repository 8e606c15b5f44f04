#pragma once

#include <QObject>
#include <QPointer>

#include "browser/catalogue_reader.h"
#include "browser/template_browser.h"

namespace tintara::browser {

class BrowserHost;

// The main window's "Templates..." button: offers to save unsaved changes,
// builds a fresh browser's catalogue in the order of the main window's
// template list, selects the current template, restores "Categorized" and the
// sort choice, and shows the browser while it holds the main window. The
// facts read at one opening serve the next ones while their files are unchanged.
class TemplatesCommand : public QObject {
    Q_OBJECT
public:
    // Openings that take longer than this show a progress window.
    static constexpr int kProgressAfterMs = 500;

    TemplatesCommand(BrowserHost& host, QObject* parent = nullptr);

    void run();
    // The browser of the last opening while it is open.
    Form4* browser() const { return browser_; }

private:
    bool offerToSave();
    void open();
    void buildCatalogue(Form4& form);
    void restoreChoices(Form4& form);

    BrowserHost& host_;
    FactsCache cache_;
    QPointer<Form4> browser_;
};

}  // namespace tintara::browser
