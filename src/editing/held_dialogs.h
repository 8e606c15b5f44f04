#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace tintara::editing {

// The list of the program's own dialogs that hold the main window: the replace
// custom colour dialog (Form2), the gradient dialog (Form3), the template
// browser (Form4) and the effects dialog (Form5). While any member is visible
// the main window takes no mouse or keyboard input; its timers and the movie's
// commands go on. The moment the last member is hidden (or deleted) the main
// window takes input again.
//
// A dialog joins by being shown through ShowHeldDialog (or by join, when it is
// shown another way). Make it with the main window as its parent, so that it is
// owned by the main window and stays above it. A dialog that closes and is
// made anew at its next use simply joins again; deleted members drop out.
class HeldDialogs : public QObject {
    Q_OBJECT
public:
    explicit HeldDialogs(QWidget& mainWindow);

    // Shows the dialog non-modal, then HoldMainWindow.
    void ShowHeldDialog(QWidget& dialog);
    // The main window takes no input until no member is visible.
    void HoldMainWindow();
    // Adds the dialog to the list; joining twice changes nothing.
    void join(QWidget& dialog);

    bool holding() const { return holding_; }
    bool anyVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void releaseWhenNoneVisible();

    QWidget& window_;
    std::vector<QPointer<QWidget>> dialogs_;
    bool holding_ = false;
};

}  // namespace tintara::editing
