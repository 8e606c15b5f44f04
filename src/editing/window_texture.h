#pragma once

#include "imaging/texture_source.h"

namespace tintara::editing {

class MainWindow;

// Save As's view of the main window: the movie area as shown, the main
// player rendering at any size, the size the template declared (Text2 and
// Text3, in twips) in pixels, and the changed-picture flag.
class WindowTexture : public imaging::TextureSource {
public:
    explicit WindowTexture(MainWindow& window) : window_(window) {}

    QImage displayedPicture() override;
    QImage renderedPicture(QSize size) override;
    QSize declaredSize() const override;
    void clearPictureChanged() override;

private:
    MainWindow& window_;
};

}  // namespace tintara::editing
