#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tintara::movie {
class Player;
}

namespace tintara::platform {

// Shows one movie player: ticks it at its movie's frame rate while visible and
// paints the current frame at the widget's size. Input reaches the movie only
// while the widget is enabled, so a disabled container keeps the movie still
// under the mouse and the keyboard.
class PlayerWidget : public QWidget {
    Q_OBJECT
public:
    enum class Scale { ExactFit, ShowAll };

    explicit PlayerWidget(QWidget* parent = nullptr);
    ~PlayerWidget() override;

    // Movies and the files they load are read only inside this folder. Until it
    // is set the widget has no player and loads nothing.
    void setBaseFolder(const QString& folder);
    bool hasPlayer() const { return player_ != nullptr; }
    movie::Player& player() { return *player_; }

    // Loads a local movie file on a level, up to its first frame; an empty path
    // empties the level. False when the file is no playable movie.
    bool loadMovie(int level, const QString& path);
    // A variable by any name form ("title", "_level100.x", "/:clip._alpha");
    // nothing when it is undefined.
    std::optional<QString> getVariable(const QString& name);
    bool setVariable(const QString& name, const QString& value);
    // Goes to a frame (from 0) of level 0's main timeline.
    bool gotoFrame(int frame);
    // A clip's timeline by target ("_level100.addeffect"); frames from 0, below 0
    // shows frame 0. False, or nothing, when there is no such clip.
    bool tGotoFrame(const QString& target, int frame);
    std::optional<int> tCurrentFrame(const QString& target);

    void setScale(Scale scale);
    void setBackground(const QString& rrggbb);  // "000000"; empty: the movie's own

signals:
    // A command the movie sent with fscommand, handed over outside its scripts.
    void fsCommand(const QString& command, const QString& args);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void restartTimer();

    Scale scale_ = Scale::ShowAll;
    QString background_;

    std::unique_ptr<movie::Player> player_;
    QTimer timer_;
};

}  // namespace tintara::platform
