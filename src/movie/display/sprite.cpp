/*
 * Keeps a clip's children in a map by depth and steps the timeline whose frame tags edit that map.
 * A timeline step runs one frame's tags in order: they place, change or remove children, while
 * scripts are only handed to the Stage, which runs them later from its queues. Sprites placed on
 * the way wait in newborn_ until settleNewborn gives them their first frame, so a step that runs
 * tags must be followed by it. A removed child leaves at once or is parked at a negative depth
 * until the Stage finishes the removal on the next tick.
 */
#include "movie/display/sprite.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "movie/avm1/property_map.h"
#include "movie/display/button.h"
#include "movie/display/edit_text.h"
#include "movie/display/movie_imports.h"
#include "movie/display/stage.h"
#include "movie/swf/limits.h"

namespace tintara::movie::display {

namespace {

bool sameTextNoCase(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const swf::Movie>& movieIn, std::uint16_t idIn,
                                           const MovieImports* imports) {
    ImportedCharacter found = resolveCharacter(imports, movieIn, idIn);
    const std::shared_ptr<const swf::Movie>& movie = found.movie;
    std::uint16_t id = found.id;
    const swf::Character* c = movie ? movie->character(id) : nullptr;
    if (!c) return nullptr;
    // std::visit needs an overload for each alternative of the character variant. A font is a
    // dictionary entry that cannot be displayed, so it gives null.
    struct Make {
        const std::shared_ptr<const swf::Movie>& movie;
        std::uint16_t id;
        std::shared_ptr<DisplayObject> operator()(const swf::ShapeCharacter&) const {
            return std::make_shared<DisplayObject>(ObjectKind::Shape, movie, id);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::MorphShapeCharacter&) const {
            return std::make_shared<DisplayObject>(ObjectKind::MorphShape, movie, id);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::BitmapCharacter&) const {
            return std::make_shared<DisplayObject>(ObjectKind::Bitmap, movie, id);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::TextCharacter&) const {
            return std::make_shared<DisplayObject>(ObjectKind::Text, movie, id);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::SpriteCharacter& s) const {
            // The sprite gets a pointer to the character's frames, not a copy, so the movie has to
            // outlive it.
            return std::make_shared<Sprite>(movie, id, &s.frames, std::max<int>(1, s.frameCount));
        }
        std::shared_ptr<DisplayObject> operator()(const swf::ButtonCharacter& b) const {
            return std::make_shared<Button>(movie, id, b);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::EditTextCharacter& e) const {
            return std::make_shared<EditText>(movie, id, e);
        }
        std::shared_ptr<DisplayObject> operator()(const swf::FontCharacter&) const { return nullptr; }
    };
    return std::visit(Make{movie, id}, *c);
}

// Keeps frames as a borrowed pointer that may be null. The total is at least 1 even then, so it
// can be larger than the number of stored frames, and code that indexes frames_ checks both.
Sprite::Sprite(std::shared_ptr<const swf::Movie> movie, std::uint16_t characterId, const std::vector<swf::Frame>* frames,
               int totalFrames)
    : DisplayObject(ObjectKind::Sprite, std::move(movie), characterId), frames_(frames),
      totalFrames_(std::max(1, totalFrames)) {}

// ---- display list ------------------------------------------------------------

DisplayObject* Sprite::childAt(int depth) const {
    auto it = children_.find(depth);
    return it == children_.end() ? nullptr : it->second.get();
}

DisplayObject* Sprite::childByName(const std::string& name) const {
    bool caseless = !movie() || movie()->header.version <= 6;
    // The map runs from the lowest depth up, so of two children with the same name the lower one
    // is found.
    for (const auto& [d, c] : children_) {
        if (caseless ? sameTextNoCase(c->name(), name) : c->name() == name) return c.get();
    }
    return nullptr;
}

DisplayObject* Sprite::childByName(std::string_view name, bool caseSensitive) const {
    for (const auto& [d, c] : children_) {
        if (caseSensitive ? c->name() == name : avm1::equalsIgnoreCase(c->name(), name)) return c.get();
    }
    return nullptr;
}

// Returns shared pointers in a separate vector, so callers can change children_ while they walk
// it. Sequence numbers 4, 9 and 7 come out as 9, 7, 4.
std::vector<std::shared_ptr<DisplayObject>> Sprite::executionOrder() const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    out.reserve(children_.size());
    for (const auto& [d, c] : children_) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x->creationSeq > y->creationSeq; });
    return out;
}

bool Sprite::addChild(std::shared_ptr<DisplayObject> obj, int depth) {
    // Tested before reserveObject, so that a refusal for nesting does not use up a place in the
    // stage's count.
    if (nesting() >= limits::kMaxNesting) return false;
    Stage* st = stage();
    if (st && !st->reserveObject()) return false;
    obj->setParent(this);
    obj->setDepth(depth);
    // Numbers only grow, which lets advanceTree tell children placed during a step from older
    // ones.
    obj->creationSeq = st ? st->nextSeq() : 0;
    children_[depth] = std::move(obj);
    return true;
}

namespace {
// Children hear of their removal before their parent does.
void queueUnloads(DisplayObject& obj, Stage& st) {
    obj.pendingRemoval = true;  // its other queued scripts no longer run
    if (Sprite* s = obj.asSprite()) {
        for (const auto& c : s->executionOrder()) queueUnloads(*c, st);
        st.queue({QueuedScript::Kind::ClipEvent, obj.shared_from_this(), nullptr, swf::clip_event::Unload});
    }
}

// Takes a whole subtree out of play, reporting children before their parent. With unloadQueued the
// unload events already went out through queueUnloads, and instanceRemoved must not queue them a
// second time.
void markRemoved(DisplayObject& obj, Stage* st, bool unloadQueued) {
    obj.removed = true;
    if (Sprite* s = obj.asSprite()) {
        for (const auto& c : s->executionOrder()) markRemoved(*c, st, unloadQueued);
    }
    if (st) st->instanceRemoved(obj, !unloadQueued);
}
}  // namespace

void Sprite::removeChildAt(int depth, bool mayDelay) {
    auto it = children_.find(depth);
    if (it == children_.end()) return;
    std::shared_ptr<DisplayObject> obj = it->second;
    Stage* st = stage();
    if (obj->pendingRemoval) {
        // The child is already waiting with its unload events queued. A caller that cannot wait
        // ends the delay here; others leave it for the next tick.
        if (!mayDelay) finishRemoval(*obj);
        return;
    }
    children_.erase(it);
    if (mayDelay && st && st->scripting() && st->scripting()->delaysRemoval(*obj)) {
        // It waits below the timeline zone, mirrored (-1 - depth), with its unload events queued.
        int waitDepth = -1 - depth;
        // Depth 5 waits at -6, which frees 5 for a new child in the same frame. If that one is
        // removed as well before the next tick, it needs -6 too, so the older one has to go first
        // or the map entry would be overwritten without its removal being reported.
        if (DisplayObject* older = childAt(waitDepth)) finishRemoval(*older);
        obj->setDepth(waitDepth);
        children_[waitDepth] = obj;
        queueUnloads(*obj, *st);
        // finishPendingRemovals acts only on objects marked pendingRemoval, the mark queueUnloads
        // has just set.
        st->removeLater(obj);
        return;
    }
    markRemoved(*obj, st, false);
}

void Sprite::finishRemoval(DisplayObject& obj) {
    auto it = children_.find(obj.depth());
    // The child may have gone already, or its depth may hold another instance; then there is
    // nothing to finish.
    if (it == children_.end() || it->second.get() != &obj) return;
    // The map may own the last reference, so this one keeps obj alive through markRemoved.
    std::shared_ptr<DisplayObject> keep = it->second;
    children_.erase(it);
    markRemoved(obj, stage(), obj.pendingRemoval);
}

void Sprite::swapChildren(int a, int b) {
    if (a == b) return;
    auto ia = children_.find(a), ib = children_.find(b);
    std::shared_ptr<DisplayObject> oa = ia == children_.end() ? nullptr : ia->second;
    std::shared_ptr<DisplayObject> ob = ib == children_.end() ? nullptr : ib->second;
    // An instance on its way out keeps its place.
    if ((oa && oa->pendingRemoval) || (ob && ob->pendingRemoval)) return;
    // Both entries go before either is written back, so an empty side leaves no null entry. With a
    // child at 3 and none at 7, swapping 3 and 7 simply moves it to 7.
    children_.erase(a);
    children_.erase(b);
    if (oa) {
        oa->setDepth(b);
        children_[b] = oa;
    }
    if (ob) {
        ob->setDepth(a);
        children_[a] = ob;
    }
}

int Sprite::nextHighestDepth() const {
    int next = 0;
    // Map keys are script depths plus kDepthOffset. A highest key of kDepthOffset + 4 gives 5;
    // when all keys lie below kDepthOffset the result is 0.
    if (!children_.empty()) next = std::max(0, children_.rbegin()->first - kDepthOffset + 1);
    return next;
}

// ---- labels ------------------------------------------------------------------

std::optional<int> Sprite::frameOfLabel(const std::string& label) const {
    if (!frames_) return std::nullopt;
    // Bounded by the stored frames as well as totalFrames_. If a label occurs twice, the earlier
    // frame wins.
    for (std::size_t i = 0; i < frames_->size() && i < static_cast<std::size_t>(totalFrames_); ++i) {
        for (const auto& l : (*frames_)[i].labels) {
            if (sameTextNoCase(l, label)) return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

void Sprite::gotoFrameFromScript(std::int64_t frame, bool thenPlay) {
    if (frame < 1) return;
    // The comparison is made in 64 bits, so a huge frame number is caught before the cast to int
    // below.
    if (frame > totalFrames_) gotoFrame(totalFrames_, thenPlay, false);
    else gotoFrame(int(frame), thenPlay);
}

void Sprite::stepFrameFromScript(int step) {
    const int to = currentFrame_ + step;
    // A step out of range does not stop the clip either. From frame 0, a step of 1 reaches frame
    // 1.
    if (to >= 1 && to <= totalFrames_) gotoFrame(to, false);
}

const swf::Frame* Sprite::frameAt(int frame) const {
    if (!frames_ || frame < 1 || frame > totalFrames_ || static_cast<std::size_t>(frame) > frames_->size()) return nullptr;
    return &(*frames_)[static_cast<std::size_t>(frame - 1)];
}

std::string Sprite::currentLabel() const {
    if (!frames_) return {};
    // Walks back from the current frame: with labels on frames 2 and 5, frame 4 reports the label
    // of 2. At frame 0 the loop does not run and the result is empty.
    for (int f = std::min<int>(currentFrame_, static_cast<int>(frames_->size())); f >= 1; --f) {
        const auto& labels = (*frames_)[f - 1].labels;
        if (!labels.empty()) return labels.front();
    }
    return {};
}

// ---- timeline ----------------------------------------------------------------

void Sprite::placeObject(const swf::PlaceObject& po, int frame) {
    DisplayObject* existing = childAt(po.depth);
    // Version 1 tags have no move form, so they count as new placements whatever the flag says. A
    // new placement never replaces the child at its depth, while a move onto an empty depth
    // creates one if it names a character.
    bool newPlace = !po.move || po.version == 1;
    if (newPlace) {
        if (!po.characterId) return;
        if (existing) {
            if (Stage* st = stage()) st->warn("Warning: Failed to place object at depth " + std::to_string(po.depth) + ".");
            return;
        }
        createAt(po, frame);
        return;
    }
    if (!existing) {
        if (po.characterId) createAt(po, frame);
        return;
    }
    modifyAt(*existing, po, frame);
}

void Sprite::createAt(const swf::PlaceObject& po, int frame) {
    // A sprite that places itself (or two that place each other) stops nesting here.
    if (nesting() >= limits::kMaxNesting) return;
    Stage* st = stage();
    auto obj = instantiate(movie(), *po.characterId, st ? &st->imports() : nullptr);
    if (!obj) return;
    // Placement and clip actions are set before the instance joins the list, so the script engine
    // finds them in place when instanceCreated tells it of the object.
    obj->applyPlacement(po);
    if (!po.clipActions.empty()) obj->clipActions = std::make_shared<const std::vector<swf::ClipAction>>(po.clipActions);
    obj->placedByTimeline = true;
    obj->placeFrame = frame;
    DisplayObject& ref = *obj;
    // On refusal the instance is destroyed with the moved pointer and ref dangles, so nothing may
    // touch it after this return.
    if (!addChild(std::move(obj), po.depth)) return;
    // A name in the tag, even an empty one, keeps the stage from making one up.
    if (st) st->instanceCreated(ref, po.name.has_value());
    if (ref.isSprite()) newborn_.push_back(std::static_pointer_cast<Sprite>(ref.shared_from_this()));
}

void Sprite::modifyAt(DisplayObject& obj, const swf::PlaceObject& po, int) {
    // A move that names another character swaps the look of a shape-like instance in place;
    // scriptable instances keep theirs.
    if (po.characterId && *po.characterId != obj.characterId() && !obj.isSprite() &&
        obj.kind() != ObjectKind::Button && obj.kind() != ObjectKind::EditText) {
        const swf::Character* c = movie()->character(*po.characterId);
        // setCharacterId cannot change the C++ class of the object, so the new character must not
        // be one that needs Sprite, Button or EditText. The placement below applies even when the
        // swap is refused.
        if (c && !std::holds_alternative<swf::SpriteCharacter>(*c) && !std::holds_alternative<swf::ButtonCharacter>(*c) &&
            !std::holds_alternative<swf::EditTextCharacter>(*c) && !std::holds_alternative<swf::FontCharacter>(*c)) {
            obj.setCharacterId(*po.characterId);
        }
    }
    obj.applyPlacement(po);
}

void Sprite::runFrameTags(int frame, bool queueScripts) {
    if (!frames_ || frame < 1 || frame > static_cast<int>(frames_->size())) return;
    Stage* st = stage();
    // Tag order matters: a remove followed by a place at the same depth frees the depth in time.
    for (const auto& tag : (*frames_)[frame - 1].tags) {
        if (const auto* po = std::get_if<swf::PlaceObject>(&tag)) {
            placeObject(*po, frame);
        } else if (const auto* ro = std::get_if<swf::RemoveObject>(&tag)) {
            DisplayObject* c = childAt(ro->depth);
            // A tag that names a character removes the child only if it matches; one without an id
            // removes whatever is there.
            if (c && (!ro->characterId || *ro->characterId == c->characterId())) removeChildAt(ro->depth);
        } else if (const auto* da = std::get_if<swf::DoAction>(&tag)) {
            // The queue holds a pointer to the tag's bytes, so the frames must stay alive until
            // the script has run.
            if (queueScripts && st) st->queue({QueuedScript::Kind::Frame, shared_from_this(), &da->actions, 0});
        } else if (const auto* ia = std::get_if<swf::DoInitAction>(&tag)) {
            // Claimed once per movie and sprite id, so a looping timeline does not run it again.
            // It is queued even when queueScripts is false.
            if (st && st->claimInitAction(movie().get(), ia->spriteId)) st->queueInit(*this, ia->actions);
        }
    }
}

void Sprite::queueFrameScripts(int frame) {
    Stage* st = stage();
    if (!st || !frames_ || frame < 1 || frame > static_cast<int>(frames_->size())) return;
    for (const auto& tag : (*frames_)[frame - 1].tags) {
        if (const auto* da = std::get_if<swf::DoAction>(&tag))
            st->queue({QueuedScript::Kind::Frame, shared_from_this(), &da->actions, 0});
    }
}

void Sprite::enterFirstFrame() {
    if (currentFrame_ != 0 || !frames_) return;
    currentFrame_ = 1;
    runFrameTags(1, true);
    settleNewborn();
}

void Sprite::settleNewborn() {
    Stage* st = stage();
    // Depth first in the order placed: each sprite's own newborn settle before its next
    // sibling. An explicit stack, not recursion, however deep the clips nest.
    struct Generation {
        std::vector<std::shared_ptr<Sprite>> born;
        std::size_t next = 0;
    };
    std::vector<Generation> pending;
    pending.push_back({std::exchange(newborn_, {})});
    while (!pending.empty()) {
        Generation& g = pending.back();
        if (g.next == g.born.size()) {
            pending.pop_back();
            continue;
        }
        // Copied out of g because the push_back below may move the generations and invalidate the
        // reference. If A and B were born here and A places C, the order is A, C, B.
        std::shared_ptr<Sprite> s = g.born[g.next++];
        if (s->removed || s->currentFrame_ != 0) continue;
        if (st) st->queue({QueuedScript::Kind::ClipEvent, s, nullptr, swf::clip_event::Load});
        s->currentFrame_ = 1;
        s->runFrameTags(1, true);
        // Queued last but run first: constructors go to the stage's init queue, which is served
        // before the Load event and the frame scripts queued above.
        if (st) st->queueConstruct(*s);
        if (!s->newborn_.empty()) pending.push_back({std::exchange(s->newborn_, {})});
    }
}

void Sprite::advanceTimeline() {
    if (currentFrame_ == 0) {
        enterFirstFrame();
        return;
    }
    if (currentFrame_ < totalFrames_) {
        ++currentFrame_;
        runFrameTags(currentFrame_, true);
        settleNewborn();
    } else if (totalFrames_ > 1) {
        // A clip at its last frame loops through gotoFrame, while a clip with a single frame stays
        // where it is and runs nothing again.
        gotoFrame(1, true);
    }
}

void Sprite::queueEnterFrames() {
    Stage* st = stage();
    if (!st) return;
    for (const auto& c : executionOrder()) {
        // A child waiting to be removed gets no more enterFrame events, and neither do the clips
        // inside it.
        if (c->pendingRemoval) continue;
        if (Sprite* s = c->asSprite()) s->queueEnterFrames();
    }
    st->queue({QueuedScript::Kind::ClipEvent, shared_from_this(), nullptr, swf::clip_event::EnterFrame});
}

void Sprite::advanceTree() {
    Stage* st = stage();
    if (!st) return;
    // Taken before this sprite's own step. Children placed by that step get higher numbers and
    // have already entered frame 1 in settleNewborn; without the test below they would move on to
    // frame 2 in the same tick.
    std::uint64_t seqAtStart = st->currentSeq();
    // A stopped clip skips only its own step; its children still advance.
    if (playing_) advanceTimeline();
    for (const auto& c : executionOrder()) {
        if (c->removed || c->pendingRemoval || c->creationSeq > seqAtStart) continue;
        if (Sprite* s = c->asSprite()) s->advanceTree();
    }
}

}  // namespace tintara::movie::display
