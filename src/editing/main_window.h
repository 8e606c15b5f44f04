#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QMimeData;

class QCheckBox;
class QPushButton;

namespace tintara::platform {
class Platform;
class PlayerWidget;
class SettingsStore;
}  // namespace tintara::platform

namespace tintara::editing {

class EffectsCommand;
class Eyedropper;
class HeldDialogs;
class ImageEditing;
class MovieAreaMenu;
class PartEditor;
class PartHistory;
class PictureButtons;

// The program's main window Form1. Its layout follows the movie's size: the
// movie area at the top left, two rows of three buttons under it and, while
// "Show Eyedropper Tool" is on, the eyedropper strip under those. The user
// cannot resize it; ResizeMainWindow lays it out. Lengths are in twips.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignMovieWidth = 4935;
    static constexpr int kDesignMovieHeight = 3495;
    static constexpr int kButtonHeight = 375;
    static constexpr int kStripHeight = 375;
    static constexpr int kButtonsPerRow = 3;

    MainWindow(platform::Platform& platform, platform::SettingsStore& settings, QWidget* parent = nullptr);

    // The movie player's size (its Width and Height), in twips.
    int movieWidth() const { return movieWidth_; }
    int movieHeight() const { return movieHeight_; }
    void setMovieSize(int widthTwips, int heightTwips);

    // The window's non-client extent (outer minus client size) in twips.
    void measureMargins();
    int allowX() const { return allowX_; }
    int allowY() const { return allowY_; }

    // Places every control from the movie's size, the toggle and the design heights.
    void ResizeMainWindow();

    // Check3, "Show Eyedropper Tool": setting it to another state runs its change
    // handler, which stores the setting, shows or hides the strip and lays out.
    bool showsEyedropperTool() const;
    void setShowEyedropperTool(bool on);

    // Check1: the picture has changes that were not saved. Clearing it marks
    // the history's position as the saved one.
    bool pictureChanged() const;
    void setPictureChanged(bool changed);

    // Text1: the part (frame from 0) to show after loading a template.
    QString currentPart() const { return currentPart_; }
    void setCurrentPart(const QString& part) { currentPart_ = part; }

    // The folder the players read movies from (the working folder).
    void setWorkingFolder(const QString& folder);

    // ShockwaveFlash1: level 0 the template, level 100 the effects movie.
    platform::PlayerWidget& mainPlayer() const { return *mainPlayer_; }
    // ShockwaveFlash2: never shown; tests a template before it is installed.
    platform::PlayerWidget& hiddenPlayer() const { return *hiddenPlayer_; }

    QWidget* movieArea() const { return movieArea_; }  // Picture3
    QWidget* strip() const { return strip_; }          // Picture5
    QPushButton* firstRowButton(int i) const { return firstRow_[std::size_t(i)]; }   // Command1(i)
    QPushButton* secondRowButton(int i) const { return secondRow_[std::size_t(i)]; }  // Command2(i)

    // A template file (".kova") dropped on the window; without a handler it is not taken.
    void setTemplateDropHandler(std::function<void(const QString& path)> handler) {
        templateDrop_ = std::move(handler);
    }

    // Asked at every closing; false keeps the window open.
    void setQueryClose(std::function<bool()> handler) { queryClose_ = std::move(handler); }

    // The template's commands, the part list and menu, the part actions, the colour chooser.
    PartEditor& partEditor() const { return *partEditor_; }
    // The image parts' pictures and Save As.
    ImageEditing& imageEditing() const { return *imageEditing_; }
    // The dialogs that hold this window while they are visible (ShowHeldDialog).
    HeldDialogs& heldDialogs() const { return *heldDialogs_; }
    // "Gradient..." with its dialog, and "Plain Colour...".
    PictureButtons& pictureButtons() const { return *pictureButtons_; }
    // "Effects..." and its dialog.
    EffectsCommand& effects() const { return *effects_; }
    // The strip's colour picking.
    Eyedropper& eyedropper() const { return *eyedropper_; }
    // Undo and redo of the part changes, and the context menu over the movie area.
    PartHistory& history() const { return *history_; }
    MovieAreaMenu& movieAreaMenu() const { return *movieAreaMenu_; }

    platform::Platform& platform() const { return platform_; }
    platform::SettingsStore& settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int kFrameSettleMs = 250;
    // Measures the frame again; a changed one fits the movie on the screen again.
    void frameMayHaveChanged();
    // The one local file a drop at pos would give, when this window takes it there.
    std::optional<QString> droppedFile(const QMimeData* data, QPoint pos) const;
    void onEyedropperToolToggled(bool on);
    void placeButtonRow(const std::array<QPushButton*, kButtonsPerRow>& row, int topTwips, int widthTwips);
    // The client width in pixels that shows the six button captions whole.
    int captionsWidth() const;
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;

    platform::Platform& platform_;
    platform::SettingsStore& settings_;
    QWidget* movieArea_;
    platform::PlayerWidget* mainPlayer_;
    platform::PlayerWidget* hiddenPlayer_;
    QWidget* strip_;
    QCheckBox* check1_;
    QCheckBox* check3_;
    std::array<QPushButton*, kButtonsPerRow> firstRow_{};
    std::array<QPushButton*, kButtonsPerRow> secondRow_{};
    std::function<bool()> queryClose_;
    std::function<void(const QString&)> templateDrop_;
    PartEditor* partEditor_ = nullptr;
    ImageEditing* imageEditing_ = nullptr;
    HeldDialogs* heldDialogs_ = nullptr;
    PictureButtons* pictureButtons_ = nullptr;
    EffectsCommand* effects_ = nullptr;
    Eyedropper* eyedropper_ = nullptr;
    PartHistory* history_ = nullptr;
    MovieAreaMenu* movieAreaMenu_ = nullptr;
    QString currentPart_ = QStringLiteral("0");
    int movieWidth_ = kDesignMovieWidth;
    int movieHeight_ = kDesignMovieHeight;
    int allowX_ = 0;
    int allowY_ = 0;

};

}  // namespace tintara::editing
