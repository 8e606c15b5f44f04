#pragma once

#include <QWidget>

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::browser {

class BrowserHost;

// The browser's live preview TemplatePreview: a template playing in preview
// mode in a 1215 x 1215 twips picture box that takes no mouse or keyboard
// input, at the movie's own frame rate. The movie's commands are not handled.
class TemplatePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxTwips = 1215;     // Picture1
    static constexpr int kPlayerTwips = 1170;  // ShockwaveFlash3

    TemplatePreview(BrowserHost& host, QWidget* parent);

    // Shows the template file at the path with its root variable previewmode
    // set to "1"; a file that cannot be shown leaves the preview empty.
    void LoadPreview(const QString& fileName);

    platform::PlayerWidget& player() const { return *player_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BrowserHost& host_;
    QWidget* picture1_;
    platform::PlayerWidget* player_;
};

}  // namespace tintara::browser
