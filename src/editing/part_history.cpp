/*
 * Keeps all steps in one list with a position in it: steps before the position are done, those
 * from it on can be redone. Recording cuts off the redoable tail and appends, while undo and redo
 * move the position and write the stored values to the main player. Both then work out the changed
 * flag again from the saved position; recording leaves that flag to the caller. Working pictures
 * of dropped steps are deleted once nothing refers to them.
 */
#include "editing/part_history.h"

#include <QFile>

#include <algorithm>

#include "editing/main_window.h"
#include "effects/effect_values.h"
#include "platform/player_widget.h"

namespace tintara::editing {

PartHistory::PartHistory(MainWindow& window) : QObject(&window), window_(window) {}

void PartHistory::record(PartStep step) {
    if (step.empty()) return;
    // With five steps and position 3, the steps at 3 and 4 move to dropped; the new step then
    // lands at index 3 and the position becomes 4.
    std::vector<PartStep> dropped(std::make_move_iterator(steps_.begin() + std::ptrdiff_t(position_)),
                                  std::make_move_iterator(steps_.end()));
    steps_.resize(position_);
    // The saved state was among the undone steps: no position reaches it again.
    if (savedAt_ && *savedAt_ > position_) savedAt_.reset();
    steps_.push_back(std::move(step));
    position_ = steps_.size();
    // Runs after the new step is in the list, so a picture that this step names, for instance as
    // its before, counts as referenced and is kept.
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
    // Without an earlier frame before stays empty, and undoing this change then moves nothing.
    if (before) change.before = QString::number(*before);
    record({change});
}

void PartHistory::undo() {
    if (!canUndo()) return;
    // The position drops first, so it indexes the last step done.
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
    // The emptied history counts as saved at its start. The window's changed flag is not touched
    // here.
    savedAt_ = 0;
    // With no steps left nothing is referenced, and templateGone skips asking the movie, so each
    // working picture the old steps made is removed.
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
    case PartChange::Kind::Effect:
        // The effect's number is kept as text in target, as frames are in the values, so one
        // PartChange type serves every kind.
        if (value) effects::writeEffect(player, effects::Effect(change.target.toInt()), value->toInt());
        break;
    }
}

void PartHistory::followSavedPosition() {
    // Effects never count as a change of the picture, so steps of effects alone
    // between here and the save leave it unchanged.
    bool changed = !savedAt_;
    if (savedAt_) {
        // Works in both directions from the save: saved at 2 and now at 5, or the reverse, looks
        // at steps 2, 3 and 4. Equal positions look at none, and the flag is cleared.
        const std::size_t from = std::min(*savedAt_, position_), to = std::max(*savedAt_, position_);
        for (std::size_t i = from; i < to && !changed; ++i)
            for (const PartChange& change : steps_[i]) changed = changed || change.kind != PartChange::Kind::Effect;
    }
    window_.setPictureChanged(changed);
}

bool PartHistory::referenced(const QString& path) const {
    // Looks at before as well as after, so a picture that an undo would bring back is kept.
    for (const PartStep& step : steps_)
        for (const PartChange& change : step)
            if (change.before == path || change.after == path) return true;
    return false;
}

void PartHistory::deleteUnreferenced(const std::vector<PartStep>& dropped, bool templateGone) {
    for (const PartStep& step : dropped) {
        for (const PartChange& change : step) {
            // Only after carries the mark of a picture its change made; a before value is not a
            // reason to delete a file.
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
