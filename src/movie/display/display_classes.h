#pragma once

// The built-in classes backed by display instances (MovieClip, Button,
// TextField) and the script-side ways of making and removing instances.

#include <string>

#include "movie/avm1/realm.h"
#include "movie/display/sprite.h"

namespace tintara::movie::display {

class ScriptBridge;

void registerDisplayClasses(avm1::Realm& realm);
void registerMovieClipLoader(avm1::Realm& realm);
// lineStyle, beginFill, beginGradientFill, moveTo, lineTo, curveTo, endFill, clear.
void defineDrawingMethods(avm1::Realm& realm, avm1::Object* mcProto);
// filters, blendMode, cacheAsBitmap and transform on a display class's prototype.
void defineFlash8DisplayProperties(avm1::Realm& realm, avm1::Object* proto);
// scrollRect, which clips alone have.
void defineFlash8ClipProperties(avm1::Realm& realm, avm1::Object* mcProto);

// duplicateMovieClip: a copy of src beside it at AS depth `depth`. Null when refused.
Sprite* duplicateSprite(ScriptBridge& bridge, Sprite& src, const std::string& name, int depth);
// Puts a script-made instance on parent's list at AS depth `depth` (replacing what is
// there), constructs it and enters its first frame.
bool addScriptedInstance(ScriptBridge& bridge, Sprite& parent, std::shared_ptr<DisplayObject> obj,
                         const std::string& name, int depth, avm1::Object* initObject = nullptr);
// loadMovie into a clip: a new clip playing `movie` takes its place (name, depth, transform,
// script object without its variables); a null movie leaves an empty clip (unloadMovie). The
// new clip's first-frame scripts are queued, not run. Returns the new clip.
Sprite* replaceClipContent(ScriptBridge& bridge, Sprite& clip, std::shared_ptr<const swf::Movie> movie);
// startDrag: the clip follows the pointer (which rests at the stage's corner here).
void startDragging(DisplayObject& obj, bool lockCenter);
// removeMovieClip: only instances at script depths (AS 0 and up) go.
void removeScriptedInstance(DisplayObject& obj);

}  // namespace tintara::movie::display
