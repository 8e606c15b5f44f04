/*
 * Answers Save As from the main window's live objects: the displayed picture is a capture of the
 * movie area, while the rendered one is drawn by the player at the size asked for. Nothing is
 * cached, so each call reflects the window's state at that moment.
 */
#include "editing/window_texture.h"

#include "editing/main_window.h"
#include "editing/movie_commands.h"
#include "editing/part_editor.h"
#include "editing/twips.h"
#include "imaging/window_capture.h"
#include "movie/player.h"
#include "platform/platform.h"
#include "platform/player_widget.h"

namespace tintara::editing {

QImage WindowTexture::displayedPicture() { return imaging::CaptureWholeWindow(window_.movieArea()); }

QImage WindowTexture::renderedPicture(QSize size) {
    platform::PlayerWidget& player = window_.mainPlayer();
    // Without a player nothing can be rendered; the null picture fails the write.
    if (!player.hasPlayer()) return {};
    return player.player().render(size);
}

QSize WindowTexture::declaredSize() const {
    const DeclaredSize declared = window_.partEditor().declaredSize();
    const platform::Platform& platform = window_.platform();
    // Width and height are converted separately because the two axes have their own
    // twips-per-pixel factors.
    return QSize(twipsToPixels(declared.width, platform.twipsPerPixelX()),
                 twipsToPixels(declared.height, platform.twipsPerPixelY()));
}

void WindowTexture::clearPictureChanged() { window_.setPictureChanged(false); }

}  // namespace tintara::editing
