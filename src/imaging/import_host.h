#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace tintara::imaging {

// What the image import needs of the main window: the movie's variables, the
// changed-picture flag, the colour chooser with its custom colours, and fresh
// working image names. Tests answer it without an engine.
class ImportHost {
public:
    virtual ~ImportHost() = default;

    virtual void setMovieVariable(const QString& name, const QString& value) = 0;
    virtual void setPictureChanged() = 0;
    // Nothing when the user cancels.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    // A path in the working folder that no working image uses yet.
    virtual QString newWorkingImagePath() = 0;
};

}  // namespace tintara::imaging
