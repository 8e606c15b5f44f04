#pragma once

#include <QObject>

#include <optional>
#include <vector>

namespace tintara::effects {
class EffectsDialog;
}

namespace tintara::editing {

class MainWindow;

// "Effects...": reads the main player's effect values into the effects dialog
// and shows it, holding the main window; "Failed to work." when no value could
// be read. The dialog is made on first use and kept, hidden, for the run.
class EffectsCommand : public QObject {
    Q_OBJECT
public:
    explicit EffectsCommand(MainWindow& window);

    void run();
    // Form5; null until the first use.
    effects::EffectsDialog* dialog() const { return dialog_; }

protected:
    // A press on a bar notes the effect values; its release records what changed as one step.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::optional<int>> effectValues();

    MainWindow& window_;
    std::vector<std::optional<int>> atPress_;
    effects::EffectsDialog* dialog_ = nullptr;
};

}  // namespace tintara::editing
