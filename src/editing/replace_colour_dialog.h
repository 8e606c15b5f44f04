#pragma once

#include <QColor>
#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace tintara::editing {

class ColourChooser;
class SelectFrame;

// Form2, "Replace Custom Colour...": the sixteen custom colours as swatches in
// two rows; the user selects one and OK puts the eyedropper colour in its
// place. Two previews show the selected colour and the eyedropper colour and
// follow both while the dialog is open. Built afresh at each opening, so it
// always shows the stored colours. Lengths are in twips.
class ReplaceColourDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSwatches = 16;

    // eyedropperColour: the back colour of the main window's eyedropper strip.
    ReplaceColourDialog(ColourChooser& chooser, double twipsPerPixelX, double twipsPerPixelY,
                        std::function<QColor()> eyedropperColour, QWidget* owner);

    // SelectedColour: the selected swatch, 1 to 16.
    int selectedColour() const { return selectedColour_; }
    // Swatch k (1 to 16) shows custom colour k - 1.
    QWidget* swatch(int k) const { return swatches_[std::size_t(k - 1)]; }
    SelectFrame* selectFrame() const { return select_; }
    QWidget* replacedPreview() const { return replaced_; }  // Picture3
    QWidget* newPreview() const { return replacement_; }     // Picture2
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // One tick of Timer1: the previews take the current colours.
    void refreshPreviews();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeSwatches();
    void makePreviews();
    void fitPreviewsToSentence();
    void makeButtons();
    void select(int k);
    void replace();
    QRect twipsRect(int left, int top, int width, int height) const;

    ColourChooser& chooser_;
    double tppX_;
    double tppY_;
    std::function<QColor()> eyedropperColour_;
    std::array<QWidget*, kSwatches> swatches_{};
    SelectFrame* select_ = nullptr;
    QLabel* label_ = nullptr;
    QWidget* replaced_ = nullptr;
    QWidget* replacement_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer timer_;
    int selectedColour_ = 1;
};

}  // namespace tintara::editing
