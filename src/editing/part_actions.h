#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "editing/part_history.h"

namespace tintara::editing {

class ColourChooser;
class MainWindow;
struct ImageItemActions;
struct PartModes;

// What choosing a part list entry does, by the kind of its item line: a colour
// item takes a colour from the colour dialog into its movie variable, an image
// item a working JPEG (from a file, the gradient or a plain colour, by mode),
// and frame jumps move the movie or one of its clips.
class PartActions {
public:
    PartActions(MainWindow& window, ColourChooser& chooser, const QStringList& parts, const PartModes& modes,
                const ImageItemActions& images)
        : window_(window), chooser_(chooser), parts_(parts), modes_(modes), images_(images) {}

    // The action of item line index (from 0); an index that names no line, a
    // line without kind and an unknown kind do nothing.
    void runItem(int index);

    // Opens the colour dialog on the colour the variable holds (black when it
    // holds none) and writes the chosen one back as movie colour text.
    void ChangeItemColour(const QString& target);

private:
    void runImageItem(const QString& target);
    void gotoFrame(const QString& target);
    void gotoClipFrame(const QString& path, const QString& target);
    // A jump reruns frame scripts, which may reset other parts; its step puts
    // back every part the list names.
    void recordJump(const QString& clipPath, std::optional<int> before, int after,
                    const std::vector<PartChange>& partsBefore);
    std::vector<PartChange> partStates();

    MainWindow& window_;
    ColourChooser& chooser_;
    const QStringList& parts_;
    const PartModes& modes_;
    const ImageItemActions& images_;
};

}  // namespace tintara::editing
