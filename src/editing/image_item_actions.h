#pragma once

#include <QString>

#include <functional>

namespace tintara::editing {

// The actions of an image item, each given the item's movie variable: a picked
// file, the gradient, or a plain colour made into a working JPEG. They come
// from the image import; an unset one does nothing.
struct ImageItemActions {
    std::function<void(const QString& target)> ChangeItemImage;
    std::function<void(const QString& target)> SendGradientImage;
    std::function<void(const QString& target)> SendPlainColour;
};

}  // namespace tintara::editing
