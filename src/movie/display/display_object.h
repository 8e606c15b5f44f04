#pragma once

// One instance on a display list: a shape, morph, static text, edit text,
// button or sprite placed at a depth of its parent's list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "movie/avm1/builtins/sound_host.h"
#include "movie/render/color_transform.h"
#include "movie/swf/movie.h"
#include "movie/swf/records.h"

namespace tintara::movie::avm1 {
class Object;
}

namespace tintara::movie::display {

class Sprite;
class Stage;

enum class ObjectKind : std::uint8_t { Shape, MorphShape, Text, EditText, Button, Sprite, Bitmap };

// AS depths are file depths minus this; timeline content lives below it.
inline constexpr int kDepthOffset = 16384;


class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject(ObjectKind kind, std::shared_ptr<const swf::Movie> movie, std::uint16_t characterId);
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind kind() const { return kind_; }
    bool isSprite() const { return kind_ == ObjectKind::Sprite; }
    Sprite* asSprite();
    const Sprite* asSprite() const;

    const std::shared_ptr<const swf::Movie>& movie() const { return movie_; }
    const swf::Character* character() const { return movie_ ? movie_->character(characterId_) : nullptr; }
    std::uint16_t characterId() const { return characterId_; }
    void setCharacterId(std::uint16_t id) { characterId_ = id; }

    Sprite* parent() const { return parent_; }
    // Also tells the object (and what it holds) its new root and nesting.
    void setParent(Sprite* p);
    // The stage this object belongs to, through its root (null when detached).
    Stage* stage() const;
    // _level N root or the topmost sprite of a detached tree. Kept, not searched: deep
    // trees ask for it for every object every frame.
    const DisplayObject* root() const { return root_; }
    // Parents above this object: 0 for a root.
    int nesting() const { return nesting_; }

    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Placement state.
    swf::Matrix matrix;
    render::ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    int clipDepth = 0;  // > 0: a mask for depths up to this
    swf::BlendMode blendMode = swf::BlendMode::Normal;
    std::vector<swf::Filter> filters;
    bool visible = true;
    bool cacheAsBitmap = false;
    // scrollRect: the part of the object shown (its own pixels), moved to its origin.
    struct ScrollRect {
        double x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<ScrollRect> scrollRect;
    // setMask: the object whose shape masks this one, and on that object the one it masks.
    // Both ends must name each other, so a mask moved to another object lets go of the first.
    std::weak_ptr<DisplayObject> scriptMask;
    std::weak_ptr<DisplayObject> scriptMaskOf;
    // The mask set by a script that is in force (null when none).
    const DisplayObject* activeScriptMask() const;
    // Whether this object masks another by script (and is then not drawn itself).
    bool isActiveScriptMask() const;
    // Shared, not copied: the code a handler runs keeps these bytes (functions it defines
    // outlive the instance), and copies of the instance share them.
    std::shared_ptr<const std::vector<swf::ClipAction>> clipActions;
    // Volume and mix a Sound object set on this instance (never heard).
    avm1::SoundTransform sound;

    // _focusrect of a clip, button or text field below a level (version 6 on): unset reads null.
    std::optional<bool> focusRect;
    // Set when a script wrote a transform property: the timeline stops moving it.
    bool transformLockedByScript = false;
    // Placed by a PlaceObject tag (as opposed to attachMovie, duplicate, create...).
    bool placedByTimeline = false;
    int placeFrame = 0;  // timeline frame (1-based) of the placing tag
    // Removed from its parent; scripts may still hold it.
    bool removed = false;
    // Taken off the timeline but kept, at a negative depth, until the next frame, so that its
    // unload handlers still find it and its name still resolves.
    bool pendingRemoval = false;
    // Sequence number of creation; execution order runs newest first.
    std::uint64_t creationSeq = 0;
    // Script-side object (owned by the script heap, which clears this when it frees it).
    avm1::Object* scriptObject = nullptr;
    // _xscale, _yscale and _rotation as last set, so that reading gives back what was
    // written (the matrix alone loses signs and exact values).
    double xscale = 100, yscale = 100, rotation = 0;
    // Recomputes the three from the matrix (after the timeline moved the instance).
    void decomposeMatrix();
    // Rebuilds the matrix from the three, keeping the translation and skew.
    void composeMatrix();

    // Target path in dot syntax: "_level0.a.b".
    std::string targetPath() const;
    // Slash syntax: "/a/b" (level 0) or "_level1/a/b".
    std::string slashPath() const;

    // Applies the fields a PlaceObject carries, honouring the script lock.
    void applyPlacement(const swf::PlaceObject& po);

    // The full matrix from this object to its stage (twips).
    swf::Matrix worldMatrix() const;

private:
    ObjectKind kind_;
    std::shared_ptr<const swf::Movie> movie_;
    std::uint16_t characterId_;
    Sprite* parent_ = nullptr;
    const DisplayObject* root_ = this;
    int nesting_ = 0;
    int depth_ = 0;
    std::string name_;
};

swf::Matrix multiply(const swf::Matrix& outer, const swf::Matrix& inner);

}  // namespace tintara::movie::display
