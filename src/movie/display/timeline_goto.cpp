// Jumps on a sprite's timeline. The display list after a jump is the one the
// target frame shows when played from frame 1, built without playing the
// skipped frames: per depth the placing tag and its later moves are merged,
// and only the target frame's scripts are queued. Instances that the timeline
// keeps across the jump stay the same objects, with what scripts set on them.

#include <algorithm>

#include "movie/display/sprite.h"
#include "movie/display/stage.h"

namespace tintara::movie::display {

struct Sprite::PendingPlace {
    bool existing = false;         // an instance on the list before the jump
    bool existingRemoved = false;  // ... which the skipped frames take away
    const swf::PlaceObject* place = nullptr;  // a new instance to create
    int placeFrame = 0;
    std::uint64_t placeOrder = 0;  // where `place` stands in the tag stream
    std::vector<const swf::PlaceObject*> moves;  // later moves, in order

    bool live() const { return place || (existing && !existingRemoved); }
};

namespace {

bool scriptReachable(const DisplayObject& o) {
    return o.isSprite() || o.kind() == ObjectKind::Button || o.kind() == ObjectKind::EditText;
}

// The matrix, colour and ratio a placement ends with after its later moves; what a placement
// leaves out is the default, as when it is made afresh.
template <typename Pending>
swf::PlaceObject rebuiltLook(const Pending& p) {
    swf::PlaceObject look;
    look.move = true;
    look.matrix = p.place->matrix.value_or(swf::Matrix{});
    look.colorTransform = p.place->colorTransform.value_or(swf::ColorTransform{});
    look.ratio = p.place->ratio.value_or(0);
    for (const auto* m : p.moves) {
        if (m->matrix) look.matrix = m->matrix;
        if (m->colorTransform) look.colorTransform = m->colorTransform;
        if (m->ratio) look.ratio = m->ratio;
    }
    return look;
}

bool inTimelineZone(const DisplayObject& o) { return o.placedByTimeline && o.depth() < kDepthOffset; }

}  // namespace

void Sprite::gotoFrame(int frame, bool thenPlay, bool frameScripts) {
    frame = std::clamp(frame, 1, totalFrames_);
    playing_ = thenPlay;
    if (frame == currentFrame_) return;
    if (frame > currentFrame_) {
        gotoForward(frame, frameScripts);
    } else {
        gotoBackward(frame, frameScripts);
    }
    settleNewborn();
}

namespace {

// Folds one frame's placing tags into the per-depth merge.
template <typename Pending>
void mergeFrame(const swf::Frame& f, int frameNo, std::map<int, Pending>& merged, Stage* st, const swf::Movie* movie,
                Sprite& self) {
    for (std::size_t i = 0; i < f.tags.size(); ++i) {
        const auto& tag = f.tags[i];
        if (const auto* po = std::get_if<swf::PlaceObject>(&tag)) {
            Pending& p = merged[po->depth];
            bool newPlace = !po->move || po->version == 1;
            if (newPlace || !p.live()) {
                if (!po->characterId) continue;
                if (newPlace && p.live()) {
                    if (st) st->warn("Warning: Failed to place object at depth " + std::to_string(po->depth) + ".");
                    continue;
                }
                if (p.existing) p.existingRemoved = true;
                p.place = po;
                p.placeFrame = frameNo;
                p.placeOrder = (std::uint64_t(frameNo) << 32) | i;
                p.moves.clear();
            } else {
                p.moves.push_back(po);
            }
        } else if (const auto* ro = std::get_if<swf::RemoveObject>(&tag)) {
            auto it = merged.find(ro->depth);
            if (it == merged.end()) continue;
            Pending& p = it->second;
            if (p.existing) p.existingRemoved = true;
            p.place = nullptr;
            p.moves.clear();
        } else if (const auto* ia = std::get_if<swf::DoInitAction>(&tag)) {
            if (st && st->claimInitAction(movie, ia->spriteId)) st->queueInit(self, ia->actions);
        }
    }
}

}  // namespace

void Sprite::gotoForward(int frame, bool frameScripts) {
    std::map<int, PendingPlace> merged;
    for (const auto& [d, c] : children_) {
        if (inTimelineZone(*c)) merged[d].existing = true;
    }
    for (int f = currentFrame_ + 1; f <= frame; ++f) {
        if (frames_ && f <= static_cast<int>(frames_->size()))
            mergeFrame((*frames_)[f - 1], f, merged, stage(), movie().get(), *this);
    }
    applyMerged(merged, frame, frameScripts);
}

void Sprite::gotoBackward(int frame, bool frameScripts) {
    std::map<int, PendingPlace> merged;
    for (int f = 1; f <= frame; ++f) {
        if (frames_ && f <= static_cast<int>(frames_->size()))
            mergeFrame((*frames_)[f - 1], f, merged, stage(), movie().get(), *this);
    }
    // Per depth, the instance there now meets the rebuilt frame's: a timeline instance that
    // scripts can reach stays when the ratios agree (whatever its character), taking the
    // rebuilt matrix and colour; any other instance goes. Where the rebuilt frame has nothing,
    // the timeline zone is emptied and script depths keep what they hold.
    std::vector<std::pair<DisplayObject*, swf::PlaceObject>> kept;
    std::vector<int> doomed;
    for (const auto& [d, c] : children_) {
        if (c->pendingRemoval) continue;
        auto it = merged.find(d);
        if (it == merged.end() || !it->second.place) {
            if (d < kDepthOffset) doomed.push_back(d);
            continue;
        }
        PendingPlace& p = it->second;
        swf::PlaceObject look = rebuiltLook(p);
        if (c->placedByTimeline && scriptReachable(*c) && c->ratio == look.ratio.value_or(0)) {
            kept.emplace_back(c.get(), std::move(look));
            p.existing = true;
            p.place = nullptr;
            p.moves.clear();
        } else {
            doomed.push_back(d);
        }
    }
    for (int d : doomed) removeChildAt(d);
    for (auto& [c, look] : kept) c->applyPlacement(look);
    applyMerged(merged, frame, frameScripts);
}

void Sprite::applyMerged(std::map<int, PendingPlace>& merged, int frame, bool frameScripts) {
    std::vector<std::pair<int, PendingPlace*>> created;
    for (auto& [d, p] : merged) {
        if (p.existing && p.existingRemoved) removeChildAt(d);
    }
    for (auto& [d, p] : merged) {
        if (p.place) {
            created.emplace_back(d, &p);
        } else if (p.existing && !p.existingRemoved) {
            if (DisplayObject* c = childAt(d)) {
                for (const auto* m : p.moves) modifyAt(*c, *m, 0);
            }
        }
    }
    // New instances appear in the order of their tags. Those the skipped frames placed run
    // their first frame ahead of the target frame's scripts; those the target frame places
    // come after them, as in playing.
    std::stable_sort(created.begin(), created.end(),
                     [](const auto& a, const auto& b) { return a.second->placeOrder < b.second->placeOrder; });
    auto create = [this](int d, const PendingPlace& p) {
        if (childAt(d)) {
            if (Stage* st = stage()) st->warn("Warning: Failed to place object at depth " + std::to_string(d) + ".");
            return;
        }
        // The moves fold into the placement before the instance is made, so that its
        // first frame and events see the merged state.
        createAt(*p.place, p.placeFrame);
        if (DisplayObject* c = childAt(d)) {
            for (const auto* m : p.moves) modifyAt(*c, *m, 0);
        }
    };
    for (const auto& [d, p] : created) {
        if (p->placeFrame < frame) create(d, *p);
    }
    settleNewborn();
    currentFrame_ = frame;
    if (frameScripts) queueFrameScripts(frame);
    for (const auto& [d, p] : created) {
        if (p->placeFrame >= frame) create(d, *p);
    }
}

}  // namespace tintara::movie::display
