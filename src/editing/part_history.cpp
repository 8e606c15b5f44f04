#include "editing/part_history.h"

#include <QFile>

#include "editing/main_window.h"
#include "platform/player_widget.h"

namespace tintara::editing {

PartHistory::PartHistory(MainWindow& window) : QObject(&window), window_(window) {}

void PartHistory::record(PartStep step) {
    if (step.empty()) return;
    std::vector<PartStep> dropped(std::make_move_iterator(steps_.begin() + std::ptrdiff_t(position_)),
                                  std::make_move_iterator(steps_.end()));
    steps_.resize(position_);
    // The saved state was among the undone steps: no position reaches it again.
    if (savedAt_ && *savedAt_ > position_) savedAt_.reset();
    steps_.push_back(std::move(step));
    position_ = steps_.size();
    deleteUnreferenced(dropped, false);
    emit changed();
}

void PartHistory::recordVariable(const QString& name, std::optional<QString> before, const QString& after,
                                 bool workingPicture) {
    record({{.kind = PartChange::Kind::Variable,
             .target = name,
             .before = std::move(before),
             .after = after,
             .afterIsWorkingPicture = workingPicture}});
}

void PartHistory::recordFrame(const QString& clipPath, std::optional<int> before, int after) {
    PartChange change{.kind = clipPath.isEmpty() ? PartChange::Kind::Frame : PartChange::Kind::ClipFrame,
                      .target = clipPath,
                      .before = std::nullopt,
                      .after = QString::number(after),
                      .afterIsWorkingPicture = false};
    if (before) change.before = QString::number(*before);
    record({change});
}

void PartHistory::undo() {
    if (!canUndo()) return;
    const PartStep& step = steps_[--position_];
    for (auto change = step.rbegin(); change != step.rend(); ++change) apply(*change, change->before);
    followSavedPosition();
    emit changed();
}

void PartHistory::redo() {
    if (!canRedo()) return;
    const PartStep& step = steps_[position_++];
    for (const PartChange& change : step) apply(change, change.after);
    followSavedPosition();
    emit changed();
}

void PartHistory::clear() {
    std::vector<PartStep> dropped = std::move(steps_);
    steps_.clear();
    position_ = 0;
    savedAt_ = 0;
    deleteUnreferenced(dropped, true);
    emit changed();
}

void PartHistory::apply(const PartChange& change, const std::optional<QString>& value) {
    platform::PlayerWidget& player = window_.mainPlayer();
    switch (change.kind) {
    case PartChange::Kind::Variable:
        // A variable cannot be made undefined again; empty is the nearest the movie sees.
        player.setVariable(change.target, value.value_or(QString()));
        break;
    case PartChange::Kind::Frame:
        if (value) player.gotoFrame(value->toInt());
        break;
    case PartChange::Kind::ClipFrame:
        if (value) player.tGotoFrame(change.target, value->toInt());
        break;
    }
}

void PartHistory::followSavedPosition() { window_.setPictureChanged(!savedAt_ || *savedAt_ != position_); }

bool PartHistory::referenced(const QString& path) const {
    for (const PartStep& step : steps_)
        for (const PartChange& change : step)
            if (change.before == path || change.after == path) return true;
    return false;
}

void PartHistory::deleteUnreferenced(const std::vector<PartStep>& dropped, bool templateGone) {
    for (const PartStep& step : dropped) {
        for (const PartChange& change : step) {
            if (!change.afterIsWorkingPicture || !change.after) continue;
            const QString& path = *change.after;
            if (referenced(path)) continue;
            // A part of this template may still show it (it was set again by an older step).
            if (!templateGone && window_.mainPlayer().getVariable(change.target) == path) continue;
            QFile::remove(path);
        }
    }
}

}  // namespace tintara::editing
