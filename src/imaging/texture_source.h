#pragma once

#include <QImage>
#include <QSize>

namespace tintara::imaging {

// What Save As needs of the main window: the movie area as shown, the movie
// rendered at any size, the size the template declared and the
// changed-picture flag.
class TextureSource {
public:
    virtual ~TextureSource() = default;

    // The movie area at its displayed size.
    virtual QImage displayedPicture() = 0;
    // The movie area's content (template and effects) rendered at a size.
    virtual QImage renderedPicture(QSize size) = 0;
    // The declared picture size in pixels; 0 x 0 before the template declared one.
    virtual QSize declaredSize() const = 0;
    virtual void clearPictureChanged() = 0;
};

}  // namespace tintara::imaging
