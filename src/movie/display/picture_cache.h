#pragma once

// Pictures kept from one frame to the next, used again only where their keys
// say nothing they depend on changed:
// - the layer of an object drawn offscreen (for a filter or a blend mode),
//   before its filters: a blur whose amount changes redraws nothing beneath it;
// - the frame itself after the longest run of top-level parts that stayed the
//   same: the next frame starts from that picture and draws only the rest.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include <QImage>

#include "movie/display/display_object.h"
#include "movie/display/render_key.h"
#include "movie/render/layer.h"

namespace tintara::movie::display {

class PictureCache {
public:
    struct KeptLayer {
        render::Layer layer;
        std::optional<QRect> painted;  // render::paintedRect of it, once asked for
    };
    // The kept layer of obj when it was drawn under the same key, else null.
    KeptLayer* layer(const DisplayObject& obj, const RenderKey& key);
    void keepLayer(const DisplayObject& obj, RenderKey key, KeptLayer layer);

    // Where the frame of these parts may start: the number of leading parts
    // whose picture was copied into `frame` (0: it was left alone, to be
    // filled with the background), and the part before which the frame's
    // picture should be kept (none: -1).
    struct Plan {
        std::size_t restoreAt = 0;
        std::ptrdiff_t keepAt = -1;
    };
    Plan planFrame(const std::vector<RenderKey>& parts, QImage& frame);
    // The frame as it is after the first `count` of the parts.
    void keepFrame(const QImage& frame, const std::vector<RenderKey>& parts, std::size_t count);
    // The frame is done: layers not used in it are dropped.
    void endFrame(std::vector<RenderKey> parts);

    // Forgets everything (the output settings changed).
    void clear();

private:
    struct LayerEntry {
        RenderKey key;
        KeptLayer kept;
        bool used = false;
    };
    std::map<const DisplayObject*, LayerEntry> layers_;
    std::size_t layerBytes_ = 0;
    std::vector<RenderKey> lastParts_;    // the previous frame's parts
    std::vector<RenderKey> frameParts_;   // the parts the kept frame holds
    QImage frame_;
};

}  // namespace tintara::movie::display
