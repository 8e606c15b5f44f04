#pragma once

// Pixel buffers for offscreen layers and frames, handed back when the last
// image using one goes away and reused for the next. A frame draws into
// several large layers; fresh memory for each costs a page fault per 4 KiB,
// which on a busy machine takes longer than the drawing.

#include <QImage>
#include <QSize>

namespace tintara::movie::render {

// A transparent premultiplied ARGB32 image of the size, its pixels from the
// pool; a null image when no memory could be had. Safe from any thread.
QImage pooledImage(QSize size);

// The same with its pixels left as they were, for an image that is about to
// be written over whole.
QImage uninitializedPooledImage(QSize size);

}  // namespace tintara::movie::render
