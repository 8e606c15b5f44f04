/*
 * Turns a chosen part list line into its effect on the main player: a colour from the dialog, an
 * image callback picked by mode, or a jump of the main timeline or of a clip. Colour changes and
 * jumps are recorded in the history after they are made. A jump is bracketed by two snapshots of
 * the listed parts, and its step is built from the differences in time between them. Image items
 * record nothing here; their callback is handed the variable's name.
 */
#include "editing/part_actions.h"

#include <cmath>

#include "editing/colour_chooser.h"
#include "editing/colour_value.h"
#include "editing/image_item_actions.h"
#include "editing/item_line.h"
#include "editing/main_window.h"
#include "editing/part_history.h"
#include "editing/part_list.h"
#include "editing/part_modes.h"
#include "movie/player.h"
#include "platform/player_widget.h"

namespace tintara::editing {

namespace {

// An action that was not filled in is skipped, because calling an empty std::function throws.
void call(const std::function<void(const QString&)>& action, const QString& target) {
    if (action) action(target);
}

}  // namespace

void PartActions::runItem(int index) {
    if (index < 0 || index >= parts_.size()) return;
    const ItemLine line(parts_.at(index));
    const std::optional<QString> kind = line.kind();
    if (!kind) return;
    // Relies on ItemLine giving a target whenever it gives a kind; the check above covers both.
    const QString target = *line.target();
    if (*kind == QLatin1String("colour")) {
        ChangeItemColour(target);
    } else if (*kind == QLatin1String("file")) {
        runImageItem(target);
    } else if (*kind == QLatin1String("goto")) {
        gotoFrame(target);
    } else if (kind->startsWith(QLatin1String("goto|"))) {
        // Takes the text between the first bar and the next one as the clip's path:
        // "goto|_root.clip" gives "_root.clip".
        gotoClipFrame(kind->section(QLatin1Char('|'), 1, 1), target);
    }
}

void PartActions::runImageItem(const QString& target) {
    // Plain-colour mode wins over an open gradient dialog.
    if (modes_.plainColour)
        call(images_.SendPlainColour, target);
    else if (modes_.gradient())
        call(images_.SendGradientImage, target);
    else
        call(images_.ChangeItemImage, target);
}

void PartActions::ChangeItemColour(const QString& target) {
    platform::PlayerWidget& player = window_.mainPlayer();
    // The variable holds "0x" and RRGGBB; anything unreadable starts the dialog at black.
    const std::optional<QString> before = player.getVariable(target);
    // Drops the two characters of the prefix: "0xFF8000" leaves "FF8000". An undefined variable
    // leaves empty text.
    const QString digits = before.value_or(QString()).mid(2);
    int colour = readColourHex(MovieTextToColour(digits)).value_or(0);
    // When the dialog returns false, the variable, the history and the changed flag all stay as
    // they were.
    if (!chooser_.ShowColourDialog(colour, &window_)) return;
    const QString after = QStringLiteral("0x") + ColourToMovieText(colour);
    player.setVariable(target, after);
    window_.history().recordVariable(target, before, after);
    window_.setPictureChanged(true);  // also when the movie did not take the value
}

void PartActions::gotoFrame(const QString& target) {
    const std::optional<int> frame = itemFrame(target);
    if (!frame) return;
    platform::PlayerWidget& player = window_.mainPlayer();
    const std::optional<int> before = player.tCurrentFrame(QStringLiteral("_level0"));
    // The frame and the parts must both be read before the jump, as its frame scripts may change
    // what they hold.
    const std::vector<PartChange> parts = partStates();
    player.gotoFrame(*frame);
    recordJump({}, before, *frame, parts);
}

void PartActions::gotoClipFrame(const QString& path, const QString& target) {
    platform::PlayerWidget& player = window_.mainPlayer();
    const std::optional<int> frame = itemFrame(target);
    // The inner player is used directly below, so its presence is checked first.
    if (!frame || !player.hasPlayer()) return;
    const std::optional<int> before = player.tCurrentFrame(path);
    const std::vector<PartChange> parts = partStates();
    // A jump that the player refuses leaves no step in the history.
    if (!player.player().tGotoFrame(path.toStdString(), *frame)) return;
    // The jump went to the inner player, past the widget, so the widget is told to update.
    player.update();
    recordJump(path, before, *frame, parts);
}

}  // namespace tintara::editing

namespace tintara::editing {

// Snapshots the variable of each colour or image item and the frame of each clip item, in list
// order. The current value goes into before; recordJump later fills in after from a second
// snapshot. Plain "goto" lines are passed over, since the main timeline's frame is recorded by the
// jump itself.
std::vector<PartChange> PartActions::partStates() {
    platform::PlayerWidget& player = window_.mainPlayer();
    std::vector<PartChange> states;
    for (const QString& text : parts_) {
        const ItemLine line(text);
        const std::optional<QString> kind = line.kind();
        if (!kind) continue;
        const QString target = *line.target();
        if (*kind == QLatin1String("colour") || *kind == QLatin1String("file")) {
            states.push_back({.kind = PartChange::Kind::Variable,
                              .target = target,
                              .before = player.getVariable(target),
                              .after = std::nullopt,
                              .afterIsWorkingPicture = false});
        } else if (kind->startsWith(QLatin1String("goto|"))) {
            const QString path = kind->section(QLatin1Char('|'), 1, 1);
            const std::optional<int> frame = player.tCurrentFrame(path);
            // A clip whose frame is unknown still gets an entry, so that two snapshots of the same
            // list line up by index.
            states.push_back({.kind = PartChange::Kind::ClipFrame,
                              .target = path,
                              .before = frame ? std::optional(QString::number(*frame)) : std::nullopt,
                              .after = std::nullopt,
                              .afterIsWorkingPicture = false});
        }
    }
    return states;
}

void PartActions::recordJump(const QString& clipPath, std::optional<int> before, int after,
                             const std::vector<PartChange>& partsBefore) {
    const std::vector<PartChange> partsAfter = partStates();
    PartStep step;
    // Undone in reverse: the frame first, then every part, since going back
    // reruns frame scripts that may reset parts the jump forward left alone.
    for (std::size_t i = 0; i < partsBefore.size() && i < partsAfter.size(); ++i) {
        // Entries pair up by position because both snapshots walk the list by the same rules. The
        // second snapshot's before is the state after the jump: a variable read as "0xFF0000" and
        // then as "0x000000" gets these as its before and after.
        PartChange change = partsBefore[i];
        change.after = partsAfter[i].before;
        step.push_back(change);
    }
    // An empty path stands for the main timeline. If the earlier frame is unknown, undo leaves the
    // frame alone but still puts the parts back.
    PartChange jump{.kind = clipPath.isEmpty() ? PartChange::Kind::Frame : PartChange::Kind::ClipFrame,
                    .target = clipPath,
                    .before = before ? std::optional(QString::number(*before)) : std::nullopt,
                    .after = QString::number(after),
                    .afterIsWorkingPicture = false};
    // Being last also matters for redo, which runs forward: the parts take their after values
    // first and the jump follows.
    step.push_back(jump);
    window_.history().record(std::move(step));
}

}  // namespace tintara::editing
