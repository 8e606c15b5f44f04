#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tintara::editing {

class MainWindow;

// One change of the movie's state: a variable's value, the main timeline's
// frame, a clip's frame (frames from 0, as the player counts them) or an
// effect value of the effects dialog.
struct PartChange {
    enum class Kind { Variable, Frame, ClipFrame, Effect };
    Kind kind = Kind::Variable;
    // The variable, the clip's path or the effect's number; empty for the main timeline.
    QString target;
    std::optional<QString> before;  // nothing: the variable was undefined or the frame unknown
    std::optional<QString> after;
    // after names a working picture that this change made, so the history may
    // delete it once no step and no part refers to it any more.
    bool afterIsWorkingPicture = false;
};

// A user's step: the changes it made, undone in reverse order, redone in order.
using PartStep = std::vector<PartChange>;

// The undo and redo history of the main window's parts. Every change the user
// makes to a part is recorded as it is made; undo puts back the state before
// the step, redo the state after it. The changed-picture flag follows the
// position: it is clear exactly at the position of the last save. Working
// pictures of steps that leave the history are deleted unless still shown.
class PartHistory : public QObject {
    Q_OBJECT
public:
    explicit PartHistory(MainWindow& window);

    // A step just made; any steps that were undone are dropped.
    void record(PartStep step);
    void recordVariable(const QString& name, std::optional<QString> before, const QString& after,
                        bool workingPicture = false);
    void recordFrame(const QString& clipPath, std::optional<int> before, int after);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    void undo();
    void redo();
    int position() const { return int(position_); }
    int size() const { return int(steps_.size()); }

    // The picture was saved (or counts as unchanged) at the current position.
    void markSaved() { savedAt_ = position_; }
    // Another template: every step goes, with the working pictures it made.
    void clear();

signals:
    void changed();

private:
    void apply(const PartChange& change, const std::optional<QString>& value);
    void followSavedPosition();
    // Deletes the working pictures of the dropped steps that no remaining step
    // and no part of the movie refers to.
    void deleteUnreferenced(const std::vector<PartStep>& dropped, bool templateGone);
    bool referenced(const QString& path) const;

    MainWindow& window_;
    std::vector<PartStep> steps_;
    std::size_t position_ = 0;  // steps before it are done
    std::optional<std::size_t> savedAt_ = 0;
};

}  // namespace tintara::editing
