/*
 * Owns the level roots and runs the scripts that sprites queue while their timelines move. Each
 * tick finishes delayed removals, queues enterFrame events, steps the timelines and then drains
 * the queues, so the display list is built before the scripts of that frame see it. Scripts wait
 * in two first-in, first-out queues, and the init queue is emptied before the ordinary one. The
 * stage also counts live instances against a cap.
 */
#include "movie/display/stage.h"

#include "movie/swf/limits.h"

namespace tintara::movie::display {

Stage::Stage() = default;

Sprite& Stage::loadLevel(int n, std::shared_ptr<const swf::Movie> movie,
                         const std::function<void(Sprite&)>& beforeFirstFrame, bool runScripts) {
    unloadLevel(n);
    auto root = std::make_shared<Sprite>(movie, 0, &movie->frames, movie->playableFrames());
    root->setLevel(n, this);
    root->creationSeq = nextSeq();
    reserveObject();
    levels_[n] = root;
    instanceCreated(*root);
    // The callback runs when the engine already knows the root but no frame tag has run, so what
    // it sets up is there for the first frame's scripts.
    if (beforeFirstFrame) beforeFirstFrame(*root);
    queue({QueuedScript::Kind::ClipEvent, root, nullptr, swf::clip_event::Load});
    root->enterFirstFrame();
    if (runScripts) runQueue();
    return *root;
}

void Stage::unloadLevel(int n) {
    auto it = levels_.find(n);
    if (it == levels_.end()) return;
    std::shared_ptr<Sprite> root = it->second;
    // Children leave first, while the root still reaches this stage.
    for (const auto& c : root->executionOrder()) root->removeChildAt(c->depth(), false);
    root->removed = true;
    instanceRemoved(*root);
    levels_.erase(it);
    // Runs before the root loses its stage pointer, so unload handlers that run here can still
    // reach the stage.
    runQueue();
    root->setLevel(n, nullptr);
}

Sprite* Stage::level(int n) const {
    auto it = levels_.find(n);
    return it == levels_.end() ? nullptr : it->second.get();
}

void Stage::finishPendingRemovals() {
    // The list is taken out first, so removals queued meanwhile wait for the next tick. Objects
    // that were finished early are skipped below.
    auto pending = std::move(pendingRemovals_);
    pendingRemovals_.clear();
    for (const auto& obj : pending) {
        if (Sprite* p = obj->parent(); p && obj->pendingRemoval && !obj->removed) p->finishRemoval(*obj);
    }
}

void Stage::tick() {
    ++ticks_;
    finishPendingRemovals();
    // Copy: scripts may load or unload levels while the frame runs.
    std::vector<std::shared_ptr<Sprite>> roots;
    for (const auto& [n, r] : levels_) roots.push_back(r);
    // Every clip hears enterFrame first (children before parents); then the timelines step,
    // parents before children.
    for (const auto& r : roots) {
        // A root in the copied list may have been unloaded since, so it is tested again before
        // each pass.
        if (!r->removed) r->queueEnterFrames();
    }
    for (const auto& r : roots) {
        if (!r->removed) r->advanceTree();
    }
    runQueue();
}

void Stage::queue(QueuedScript s) { queue_.push_back(std::move(s)); }

void Stage::queueInit(Sprite& owner, const std::vector<std::uint8_t>& code) {
    initQueue_.push_back({QueuedScript::Kind::Init, owner.shared_from_this(), &code, 0});
}

void Stage::queueConstruct(DisplayObject& obj) {
    initQueue_.push_back({QueuedScript::Kind::Construct, obj.shared_from_this(), nullptr, 0});
}

bool Stage::claimInitAction(const swf::Movie* movie, std::uint16_t spriteId) {
    // insert reports true only the first time a pair is seen. The movie is part of the key because
    // two movies can use the same sprite id.
    return initActionsRun_.insert({movie, spriteId}).second;
}

void Stage::runQueue() {
    if (runningQueue_) return;  // the outer run picks up what is queued now
    runningQueue_ = true;
    while (!initQueue_.empty() || !queue_.empty()) {
        // Chosen anew for each script: if a frame script causes a constructor to be queued, that
        // constructor runs before the next ordinary script.
        auto& q = initQueue_.empty() ? queue_ : initQueue_;
        QueuedScript s = std::move(q.front());
        // Popped before it runs, since the script may add to the queue.
        q.pop_front();
        // Without an engine the queues are still emptied, so they do not grow from tick to tick.
        if (!scripting_ || !s.target) continue;
        bool isUnload = s.kind == QueuedScript::Kind::ClipEvent && s.event == swf::clip_event::Unload;
        // Scripts of an instance that left the list do not run, its unload handler aside.
        if ((s.target->removed || s.target->pendingRemoval) && !isUnload) continue;
        switch (s.kind) {
        case QueuedScript::Kind::Frame:
            if (Sprite* sp = s.target->asSprite()) scripting_->runFrameScript(*sp, *s.code);
            break;
        case QueuedScript::Kind::Init:
            if (Sprite* sp = s.target->asSprite()) scripting_->runInitScript(*sp, *s.code);
            break;
        case QueuedScript::Kind::Construct:
            scripting_->runConstructor(*s.target);
            break;
        case QueuedScript::Kind::ClipEvent:
            scripting_->runClipEvent(*s.target, s.event);
            break;
        }
    }
    runningQueue_ = false;
}

bool Stage::reserveObject() {
    if (objectCount_ >= limits::kMaxDisplayObjects) return false;
    ++objectCount_;
    return true;
}

void Stage::instanceCreated(DisplayObject& obj, bool nameGiven) {
    // Only children that scripts can address get a made-up name, and only if the tag gave none. It
    // has to be set before the engine is told, because the name becomes a member of the parent's
    // object.
    if (obj.name().empty() && !nameGiven && obj.parent() &&
        (obj.isSprite() || obj.kind() == ObjectKind::Button || obj.kind() == ObjectKind::EditText)) {
        obj.setName(nextInstanceName());
    }
    if (scripting_) scripting_->instanceCreated(obj);
    if (obj.isSprite() && obj.parent()) {
        // Goes to the init queue, so it runs ahead of the Load event and the constructor queued
        // later by settleNewborn.
        initQueue_.push_back({QueuedScript::Kind::ClipEvent, obj.shared_from_this(), nullptr,
                              swf::clip_event::Initialize});
    }
}

void Stage::instanceRemoved(DisplayObject& obj, bool queueUnload) {
    releaseObject();
    if (queueUnload && obj.isSprite()) {
        // The target is already marked removed here; runQueue makes an exception for Unload so
        // that the handler still runs.
        queue({QueuedScript::Kind::ClipEvent, obj.shared_from_this(), nullptr, swf::clip_event::Unload});
    }
    if (scripting_) scripting_->instanceRemoved(obj);
}

void Stage::setMovieUrl(const std::shared_ptr<const swf::Movie>& movie, std::string url) {
    if (!movie) return;
    for (auto it = movieUrls_.begin(); it != movieUrls_.end();) {
        // Entries are keyed by address, which a new movie may reuse once the old one is freed.
        // Dropping expired entries keeps the map from growing with movies that are gone.
        it = it->second.first.expired() ? movieUrls_.erase(it) : std::next(it);
    }
    movieUrls_[movie.get()] = {movie, std::move(url)};
}

std::string Stage::movieUrl(const swf::Movie* movie) const {
    auto it = movieUrls_.find(movie);
    if (it == movieUrls_.end() || it->second.first.expired()) return "file:///test.swf";
    return it->second.second;
}

}  // namespace tintara::movie::display
