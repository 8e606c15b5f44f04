// Interpreter headers first: Qt's keyword macros clash with their names.
#include "movie/avm1/builtins/data_loads.h"
#include "movie/avm1/builtins/interval_timers.h"
#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/vm.h"
#include "movie/display/display_classes.h"
#include "movie/display/script_bridge.h"

#include "movie/player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "movie/display/display_render.h"
#include "movie/display/image_movie.h"
#include "movie/display/stage.h"
#include "movie/render/pool_thread.h"
#include "movie/swf/error.h"
#include "movie/swf/limits.h"

namespace tintara::movie {

namespace {

// Runs movies for a host program: it reads files from a base folder, puts the parsed movies into
// levels or clips of the stage, and passes variables, commands and frames between host and
// scripts. Scripts ask for loads and commands through callbacks, which only queue them;
// advanceFrame plays a frame, then completes the loads and hands over the commands. Host calls
// that act on the movie open a script budget and end in finishHostCall, which runs the queued
// scripts before it delivers commands. The last error belongs to the host's calls, so loads asked
// for by scripts save and restore it.
constexpr int kCollectEveryFrames = 8;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// Decodes form encoding: "a+b%21" becomes "a b!". A percent sign without two hex digits after it
// is copied as it stands, so "100%" survives. The result is raw bytes, in whatever encoding the
// sender used.
std::string urlDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // The length test comes first, so that the two digits are never read past the end.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits a query into pairs in their order: "a=1&&b" gives a with "1" and b with an empty value.
// Repeated names are all kept, so when callers set them one after another the last one wins.
std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view q) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    // The index may equal the size after a trailing "&"; the part is then empty, is skipped, and
    // the loop ends at the break.
    while (i <= q.size() && !q.empty()) {
        std::size_t amp = q.find('&', i);
        std::string_view part = q.substr(i, amp == std::string_view::npos ? q.npos : amp - i);
        std::size_t eq = part.find('=');
        if (!part.empty()) {
            // The split comes before the decoding, so an encoded "&" or "=" stays inside its
            // value. Only the first "=" divides: "a=b=c" gives a the value "b=c".
            out.emplace_back(urlDecode(part.substr(0, eq)),
                             eq == std::string_view::npos ? std::string() : urlDecode(part.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        i = amp + 1;
    }
    return out;
}

// "_level12" -> 12
std::optional<int> levelOf(std::string_view target) {
    // The prefix matches in any case. A bare "_level" names no level, and neither does a name with
    // anything but digits after the prefix, such as "_level1x".
    if (!startsWithNoCase(target, "_level") || target.size() == 6) return std::nullopt;
    int n = 0;
    for (char ch : target.substr(6)) {
        // The bound is tested before the multiplication, so n can reach 10000009 at most and does
        // not overflow an int.
        if (ch < '0' || ch > '9' || n > 1000000) return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Decoded bitmaps count with the script heap of the player, against its cap.
class HeapDecodeBudget : public render::DecodeBudget {
public:
    explicit HeapDecodeBudget(avm1::Heap& heap) : heap_(heap) {}
    bool reserve(std::size_t bytes) override { return heap_.reserveOutside(bytes); }
    void release(std::size_t bytes) override { heap_.releaseOutside(bytes); }

private:
    // Only a reference: the interpreter that owns the heap must outlive this object and the cache
    // that reports to it.
    avm1::Heap& heap_;
};

}  // namespace

// The bridge needs the stage, and the decode budget needs the bridge's heap, so they are made in
// that order. The callbacks hold this pointer, which ties them to the address of this player.
Player::Player(std::filesystem::path baseFolder)
    : base_(std::move(baseFolder)), stage_(std::make_unique<display::Stage>()),
      renderCache_(std::make_unique<display::RenderCache>()) {
    display::ScriptBridge::Callbacks cb;
    cb.trace = [this](std::string_view line) {
        if (traceHandler_) traceHandler_(line);
    };
    cb.getUrl = [this](std::string_view url, std::string_view target, int, bool loadTarget, bool loadVariables) {
        onGetUrl(url, target, loadTarget, loadVariables);
    };
    cb.loadClip = [this](std::string_view url, std::string_view level, avm1::Object* clip, avm1::Object* loader) {
        // The load is only noted here and done by completePendingLoads, so the calling script does
        // not lose its clip in mid-run. The last field tells that this is a movie and not
        // variables.
        pendingLoads_.push_back({std::string(url), std::string(level), loader, clip, false});
    };
    cb.readFile = [this](std::string_view url) -> std::optional<std::string> {
        std::string file(url);
        if (startsWithNoCase(file, "file:///")) file = file.substr(8);
        // The query is no part of the file name on disk.
        if (auto q = file.find('?'); q != std::string::npos) file.resize(q);
        std::string error = lastError_;  // a script's failed load is no error of the host API
        auto bytes = readLocalFile(file);
        lastError_ = error;
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    cb.scriptStopped = [this](std::string_view reason) {
        // A movie's scripts can stop many times, but the host is told once; startMovieScripts arms
        // the notice again.
        if (scriptStopTold_) return;
        scriptStopTold_ = true;
        if (scriptStoppedHandler_) scriptStoppedHandler_(reason);
    };
    bridge_ = std::make_unique<display::ScriptBridge>(*stage_, std::move(cb));
    decodeBudget_ = std::make_unique<HeapDecodeBudget>(bridge_->vm().heap());
    renderCache_->setDecodeBudget(decodeBudget_.get());
    // Loaders wait across frames for their loads.
    loadRootsId_ = bridge_->vm().heap().addRoots([this](avm1::Tracer& t) {
        // The queue holds bare pointers that the collector does not see by itself. Without these
        // marks a collection between request and load could free the objects.
        for (const auto& l : pendingLoads_) {
            t.mark(l.loader);
            t.mark(l.clip);
        }
    });
    stage_->output = [this](const std::string& line) {
        if (traceHandler_) traceHandler_(line);
    };
}

Player::~Player() {
    // Levels go before the interpreter, whose objects they refer to.
    for (int n : [this] {
             // The level numbers are copied first, since unloading a level changes the map being
             // walked.
             std::vector<int> v;
             for (const auto& [k, r] : stage_->levels()) v.push_back(k);
             return v;
         }()) {
        // The stage is cut off from scripting before its levels are unloaded.
        stage_->setScripting(nullptr);
        stage_->unloadLevel(n);
    }
    // The root callback reads this player's queue, so it is taken off while the heap still exists.
    bridge_->vm().heap().removeRoots(loadRootsId_);
    renderCache_.reset();  // gives its decoded bitmaps back to the heap that goes next
    bridge_.reset();
}

// ---- loading -----------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> Player::readLocalFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.is_relative()) p = base_ / p;
    // The path is resolved before it is compared, so "sub/../a.swf" counts as "a.swf". The weak
    // form also accepts a file that does not exist, which then fails at the open below.
    std::filesystem::path canon = std::filesystem::weakly_canonical(p, ec);
    std::filesystem::path baseCanon = std::filesystem::weakly_canonical(base_, ec);
    if (ec) {
        lastError_ = "cannot open " + path;
        return std::nullopt;
    }
    // Only files inside the base folder: movies from the web must not reach elsewhere.
    auto rel = canon.lexically_relative(baseCanon);
    // With the base "/m", the path "../x.swf" resolves to "/x.swf", whose relative form starts
    // with ".." and is refused. An empty result means that no relative path exists, as between two
    // drives.
    if (rel.empty() || *rel.begin() == "..") {
        lastError_ = "not inside the working folder: " + path;
        return std::nullopt;
    }
    std::ifstream in(canon, std::ios::binary | std::ios::ate);
    if (!in) {
        lastError_ = "cannot open " + path;
        return std::nullopt;
    }
    // The file was opened at its end, so the position is its size. It is checked before the buffer
    // is allocated.
    auto size = static_cast<std::uint64_t>(in.tellg());
    if (size > limits::kMaxContainerBytes) {
        lastError_ = "file too large: " + path;
        return std::nullopt;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) {
        lastError_ = "cannot read " + path;
        return std::nullopt;
    }
    return bytes;
}

void Player::startMovieScripts(const swf::Movie& movie) {
    scriptStopTold_ = false;
    const auto& l = movie.scriptLimits;
    // Zeros are passed for a movie that states no limits of its own.
    bridge_->vm().startMovieScripts(l ? l->maxRecursionDepth : 0, l ? l->timeoutSeconds : 0);
}

bool Player::loadMovie(int level, const std::string& path) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    lastError_.clear();
    // The path "-1" is the host's way to empty a level, and it counts as success.
    if (path == "-1") {
        stage_->unloadLevel(level);
        finishHostCall();
        return true;
    }
    std::string file = path, query;
    // "a.swf?x=1" loads "a.swf" and sets x to "1" on the new root.
    if (auto q = path.find('?'); q != std::string::npos) {
        file = path.substr(0, q);
        query = path.substr(q + 1);
    }
    auto bytes = readLocalFile(file);
    if (!bytes) {
        // A failed host load empties the level, unlike a script's load of a file that cannot be
        // read, which leaves a level's movie in place.
        stage_->unloadLevel(level);
        finishHostCall();
        return false;
    }
    return loadLevelMovie(level, *bytes, query, fileUrl(file));
}

std::string Player::fileUrl(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_relative()) p = base_ / p;
    std::error_code ec;
    std::filesystem::path canon = std::filesystem::weakly_canonical(p, ec);
    const std::string s = (ec ? p : canon).generic_string();
    // The URL needs three slashes: "/m/a.swf" brings its own third one, while "C:/m/a.swf" gets it
    // added.
    return "file://" + std::string(s.starts_with('/') ? "" : "/") + s;
}

bool Player::loadMovieBytes(int level, std::span<const std::uint8_t> bytes, const std::string& query) {
    // Bytes handed over by the host have no file behind them; the empty URL makes loadLevelMovie
    // record none.
    return loadLevelMovie(level, bytes, query, {});
}

bool Player::loadLevelMovie(int level, std::span<const std::uint8_t> bytes, const std::string& query,
                            const std::string& url) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    std::shared_ptr<const swf::Movie> movie;
    lastWarning_.clear();
    try {
        movie = swf::readMovie(bytes);
    } catch (const swf::SwfError& e) {
        lastError_ = e.what();
        stage_->unloadLevel(level);
        finishHostCall();
        return false;
    }
    // A truncated movie still plays the frames that are whole, so this is a warning and the load
    // succeeds.
    if (movie->cut) {
        const std::size_t n = movie->frames.size();
        lastWarning_ = "truncated movie: cut inside a tag, playing its " + std::to_string(n) + " whole frame" +
                       (n == 1 ? "" : "s");
    }
    // Level 0 sets the version and the script limits for the whole interpreter. This comes before
    // loadLevel, so that the movie's first scripts already run under them.
    if (level == 0) {
        bridge_->vm().setRootSwfVersion(movie->header.version);
        startMovieScripts(*movie);
    }
    if (level == 0 && movie->header.version >= 8) bridge_->useModernBounds();
    if (!url.empty()) stage_->setMovieUrl(movie, url);
    // Linking comes before the level is filled, because the setup below asks the import table for
    // the init actions of the linked libraries.
    linkImports(movie);
    auto vars = parseQuery(query);
    std::uint32_t fileBytes = static_cast<std::uint32_t>(bytes.size());
    stage_->loadLevel(level, movie, [&](display::Sprite& root) {
        root.fileBytes = fileBytes;
        queueImportedInits(root);
        avm1::Object* o = bridge_->objectFor(root);
        if (!o) return;
        for (const auto& [k, v] : vars) bridge_->vm().set(o, avm1::Str(k), avm1::Value(avm1::Str(v)));
    });
    // Files the first frame asked for arrive at its end, as after every frame; when one of
    // them would replace a level, they all wait for the next frame, so that the load returns
    // with the movie it was asked for.
    if (std::none_of(pendingLoads_.begin(), pendingLoads_.end(), [this](const PendingLoad& l) {
            return !l.variables && replacesALevel(l);
        }))
        completePendingLoads();
    avm1::completeDataLoads(bridge_->vm());
    finishHostCall();
    return true;
}

void Player::linkImports(const std::shared_ptr<const swf::Movie>& movie) {
    // The movie may be null: loadIntoTarget also calls this for bytes that were neither a movie
    // nor a picture.
    if (!movie || movie->imports.empty()) return;
    std::string error = lastError_;  // a missing library is no failure of the load
    stage_->imports().link(movie, [this](const std::string& url) -> std::shared_ptr<const swf::Movie> {
        std::string file = url;
        if (startsWithNoCase(file, "file:///")) file = file.substr(8);
        if (auto q = file.find('?'); q != std::string::npos) file.resize(q);
        auto bytes = readLocalFile(file);
        if (!bytes) return nullptr;
        try {
            return swf::readMovie(*bytes);
        } catch (const swf::SwfError&) {
            return nullptr;
        }
    });
    lastError_ = error;
}

void Player::queueImportedInits(display::Sprite& root) {
    for (const auto& init : stage_->imports().initActions(root.movie().get())) {
        // The claim is the same one the timeline makes for its own init actions, so an action
        // already claimed is not queued again from here.
        if (stage_->claimInitAction(init.movie.get(), init.spriteId)) stage_->queueInit(root, *init.code);
    }
}

void Player::onGetUrl(std::string_view url, std::string_view target, bool loadTarget, bool loadVariables) {
    if (startsWithNoCase(url, "FSCommand:")) {
        // For "FSCommand:quit" the ten characters of the prefix are cut off, and the target
        // carries the command's argument. The host gets it later from deliverCommands, not in the
        // middle of the script.
        commands_.emplace_back(std::string(url.substr(10)), std::string(target));
        return;
    }
    // Anything else is a load (loadMovie, loadMovieNum, unloadMovie, loadVariables) or a page,
    // which opens nothing.
    if (loadTarget || loadVariables || levelOf(target))
        pendingLoads_.push_back({std::string(url), std::string(target), nullptr, nullptr, loadVariables});
}

void Player::completePendingLoads() {
    // Loads started by the loads' own first frames wait for the next frame.
    auto loads = std::move(pendingLoads_);
    // A moved-from vector has no promised content, so it is emptied explicitly before new requests
    // are added.
    pendingLoads_.clear();
    std::vector<LoadedClip> loaded;
    for (const auto& l : loads) {
        if (l.variables) loadVariablesInto(l);
        else loadIntoTarget(l, loaded);
    }
    // The new contents run their first frames together; then their loaders hear of it,
    // the last loaded first.
    stage_->runQueue();
    // The initialisation event waits for the queue above, so that a listener finds the variables
    // and clips which the new content's first frame has set up.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) tellLoader(it->loader, "onLoadInit", {avm1::Value(it->clip)});
}

bool Player::replacesALevel(const PendingLoad& load) {
    // A level target counts even when that level is still empty. With a clip given, the target
    // name is not looked at.
    if (!load.clip && levelOf(load.target)) return true;
    const display::Sprite* clip = load.clip ? bridge_->spriteOf(load.clip) : resolveSprite(load.target);
    // A level's root is known by having no parent and a level number of zero or more, so "_root"
    // counts as well as "_level0".
    return clip && !clip->parent() && clip->level() >= 0;
}

void Player::tellLoader(avm1::Object* loader, const char* event, std::initializer_list<avm1::Value> args) {
    if (!loader) return;
    // The event's name travels as the first argument of broadcastMessage, which calls the method
    // of that name on the loader's listeners with the remaining arguments.
    std::vector<avm1::Value> all{avm1::Value(event)};
    all.insert(all.end(), args.begin(), args.end());
    bridge_->vm().callMethodFromHost(loader, "broadcastMessage", all);
}

std::shared_ptr<const swf::Movie> Player::movieFromBytes(std::span<const std::uint8_t> bytes, int ownerVersion) {
    // Pictures are recognised before the movie reader sees the bytes and are wrapped into a movie
    // of the owner's version, so the rest of the load treats both alike.
    if (display::looksLikePicture(bytes)) return display::pictureMovie(bytes, ownerVersion);
    try {
        return swf::readMovie(bytes);
    } catch (const swf::SwfError&) {
        return nullptr;
    }
}

void Player::loadIntoTarget(const PendingLoad& load, std::vector<LoadedClip>& loaded) {
    int lv = -1;
    if (!load.clip) lv = levelOf(load.target).value_or(-1);
    // The clip is looked up only now, because the request may have waited a frame. A clip object
    // wins over a target name, and a level number of -1 means that no level is meant.
    display::Sprite* clip = load.clip ? bridge_->spriteOf(load.clip) : lv < 0 ? resolveSprite(load.target) : nullptr;
    // A path to a level's root ("_root", "/") loads the level.
    if (clip && !clip->parent() && clip->level() >= 0) {
        lv = clip->level();
        clip = nullptr;
    }
    const bool isLevel = lv >= 0;
    // The target may have gone while the load waited; the load is then dropped without an event to
    // the loader.
    if (!isLevel && !clip) return;
    // An empty URL is the unload request. It ends here, with no loader events.
    if (load.url.empty()) {
        if (isLevel) stage_->unloadLevel(lv);
        else if (display::Sprite* empty = display::replaceClipContent(*bridge_, *clip, nullptr))
            empty->emptied = display::Sprite::Emptied::Unloaded;
        stage_->runQueue();
        return;
    }
    auto targetObject = [&]() -> avm1::Object* {
        // Looked up at each call, since the root or the clip changes when its content is replaced.
        display::Sprite* s = isLevel ? stage_->level(lv) : clip;
        return s ? bridge_->objectFor(*s) : nullptr;
    };
    std::string file = load.url;
    if (startsWithNoCase(file, "file:///")) file = file.substr(8);
    std::string query;
    if (auto q = file.find('?'); q != std::string::npos) {
        query = file.substr(q + 1);
        file = file.substr(0, q);
    }
    std::string error = lastError_;  // a script's failed load is no error of the host API
    auto bytes = readLocalFile(file);
    lastError_ = error;
    if (!bytes) {
        // A clip loses its content to a file that is not there (a level keeps its movie).
        if (clip) {
            // Replacing the content hands back the sprite that now stands there, possibly null.
            // The old pointer must not be used after this.
            clip = display::replaceClipContent(*bridge_, *clip, nullptr);
            if (clip) clip->emptied = display::Sprite::Emptied::LoadFailed;
        }
        avm1::Object* t = targetObject();
        tellLoader(load.loader, "onLoadError", {t ? avm1::Value(t) : avm1::Value(), avm1::Value("URLNotFound"), avm1::Value(0)});
        return;
    }
    const display::Sprite* owner = clip ? clip : stage_->level(0);
    // The owner's version is passed on for a picture; without a movie to ask, 8 is taken.
    int version = owner && owner->movie() ? owner->movie()->header.version : 8;
    std::shared_ptr<const swf::Movie> movie = movieFromBytes(*bytes, version);
    if (movie) stage_->setMovieUrl(movie, fileUrl(file));
    // What is neither a movie nor a picture leaves the target empty; a loader still hears
    // the load through, with nothing loaded.
    if (!movie && !load.loader) return;
    // A size of 0 tells the loader that nothing usable arrived, even though the file was read.
    double size = movie ? double(bytes->size()) : 0;
    linkImports(movie);
    auto vars = parseQuery(query);
    auto setVars = [&](display::Sprite& root) {
        avm1::Object* o = bridge_->objectFor(root);
        if (!o) return;
        for (const auto& [k, v] : vars) bridge_->vm().set(o, avm1::Str(k), avm1::Value(avm1::Str(v)));
    };
    if (isLevel && movie) {
        if (lv == 0) {
            bridge_->vm().setRootSwfVersion(movie->header.version);
            startMovieScripts(*movie);
        }
        stage_->loadLevel(
            lv, movie,
            [&](display::Sprite& root) {
                queueImportedInits(root);
                setVars(root);
            },
            false);
    } else if (isLevel) {
        stage_->unloadLevel(lv);
    } else {
        // A null movie empties the clip. The variables are set afterwards, on the sprite that took
        // its place.
        clip = display::replaceClipContent(*bridge_, *clip, movie);
        if (clip) setVars(*clip);
    }
    display::Sprite* target = isLevel ? stage_->level(lv) : clip;
    if (target) target->fileBytes = static_cast<std::uint32_t>(size);
    avm1::Object* t = targetObject();
    if (!load.loader || !t) return;
    avm1::Value tv(t);
    tellLoader(load.loader, "onLoadStart", {tv});
    // The file is read in one go, so there is a single progress event with loaded equal to total.
    // Start, progress and complete go out in this order, and the entry below leaves the
    // initialisation event to completePendingLoads.
    tellLoader(load.loader, "onLoadProgress", {tv, avm1::Value(size), avm1::Value(size)});
    tellLoader(load.loader, "onLoadComplete", {tv, avm1::Value(0)});
    loaded.push_back({load.loader, t});
}

void Player::loadVariablesInto(const PendingLoad& load) {
    // Any display object can take the variables (a text field too); a clip then hears onData.
    avm1::Object* o = nullptr;
    if (auto lv = levelOf(load.target)) {
        o = bridge_->level(*lv);
    } else if (display::Sprite* root = stage_->level(0); root && bridge_->objectFor(*root)) {
        // Target paths start from the root of level 0, and an empty path means that root itself. A
        // "_levelN" target was handled above and needs no level 0.
        o = load.target.empty() ? bridge_->objectFor(*root)
                                : bridge_->vm().resolveTarget(bridge_->objectFor(*root), load.target);
    }
    display::DisplayObject* target = bridge_->displayOf(o);
    // Only display objects take variables; a path that leads to a plain script object is ignored.
    if (!target) return;
    std::string file = load.url;
    if (startsWithNoCase(file, "file:///")) file = file.substr(8);
    if (auto q = file.find('?'); q != std::string::npos) file.resize(q);
    std::string error = lastError_;
    auto bytes = readLocalFile(file);
    lastError_ = error;
    if (!bytes) return;
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const int version = target->movie() ? target->movie()->header.version : 8;
    for (auto& [k, v] : parseQuery(text)) {
        // Movies up to version 5 hold text in Windows-1252. The conversion follows the percent
        // decoding, so "%E9" first becomes the byte E9 and then the UTF-8 form of "é".
        if (version <= 5) {
            k = avm1::windows1252ToUtf8(k);
            v = avm1::windows1252ToUtf8(v);
        }
        bridge_->vm().set(o, avm1::Str(k), avm1::Value(avm1::Str(v)));
    }
    // The data event is queued after all the variables are set, so its handler sees the complete
    // set.
    if (target->isSprite())
        stage_->queue({display::QueuedScript::Kind::ClipEvent, target->shared_from_this(), nullptr, swf::clip_event::Data});
}

display::Sprite* Player::resolveSprite(const std::string& target) {
    display::Sprite* root = stage_->level(0);
    avm1::Object* base = root ? bridge_->objectFor(*root) : nullptr;
    // Level names are answered before the test for a base, so "_level3" resolves even when level 0
    // is empty.
    if (auto lv = levelOf(target)) return stage_->level(*lv);
    if (!base) return nullptr;
    if (target.empty() || target == "/") return root;
    avm1::Object* o = bridge_->vm().resolveTarget(base, target);
    return bridge_->spriteOf(o);
}

// ---- variables and frames -------------------------------------------------------------

std::optional<std::string> Player::getVariable(const std::string& name) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    avm1::Vm& vm = bridge_->vm();
    std::optional<std::string> text;
    // Paths, getters and toString may run the movie's functions.
    vm.runFromHost([&] {
        avm1::Object* holder = nullptr;
        std::string last;
        if (!bridge_->resolveVariablePath(name, holder, last)) return;
        // A bare "_level0" names the level itself, so its object is the value. "_level0.x" has a
        // separator and reads x from the holder.
        avm1::Value v = (holder && levelOf(last) && name.find_first_of("./:") == std::string::npos)
                            ? avm1::Value(holder)
                            : vm.get(holder, last);
        // An undefined variable gives no value, the same answer as a path that does not resolve.
        if (!v.isUndefined()) text = std::string(vm.toString(v).view());
    });
    if (text) finishHostCall();
    return text;
}

bool Player::setVariable(const std::string& name, const std::string& value) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    avm1::Vm& vm = bridge_->vm();
    bool found = false;
    // Paths, setters and watchers may run the movie's functions.
    vm.runFromHost([&] {
        avm1::Object* holder = nullptr;
        std::string last;
        if (!bridge_->resolveVariablePath(name, holder, last)) return;
        // This tells that the path led to an object, not that the value was kept: a setter or
        // watcher may still change it.
        found = true;
        vm.set(holder, avm1::Str(last), avm1::Value(avm1::Str(value)));
    });
    if (found) finishHostCall();
    return found;
}

void Player::gotoFrame(int frame) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    // The host counts frames from 0 and timelines from 1, so 0 becomes 1 and -3 also becomes 1.
    // The sprite limits the upper end itself, and passing its present state keeps it playing or
    // stopped.
    if (display::Sprite* root = stage_->level(0)) root->gotoFrame(std::max(0, frame) + 1, root->playing());
    finishHostCall();
}

bool Player::tGotoFrame(const std::string& target, int frame) {
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    display::Sprite* s = resolveSprite(target);
    if (!s) return false;
    s->gotoFrame(std::max(0, frame) + 1, s->playing());
    finishHostCall();
    return true;
}

std::optional<int> Player::tCurrentFrame(const std::string& target) {
    display::Sprite* s = resolveSprite(target);
    if (!s) return std::nullopt;
    // The reverse of the shift in tGotoFrame; a sprite that has not shown a frame yet answers 0
    // and not -1.
    return std::max(1, s->currentFrame()) - 1;
}

// ---- the frame loop ------------------------------------------------------------------------

void Player::advanceFrame() {
    // With no level loaded nothing moves on: timers, waiting loads and commands stay as they are.
    if (stage_->levels().empty()) return;
    // All the scripts of a frame share one budget, as do those of each host call above.
    avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
    bridge_->vm().startFrame();
    stage_->tick();
    // Timers advance by the nominal frame length, not by measured time: 40 ms at 25 frames a
    // second.
    avm1::advanceTimers(bridge_->vm(), 1000.0 / frameRate());
    stage_->runQueue();
    // Loads come after the frame's scripts have run, so content is replaced between scripts and
    // not under a running one.
    completePendingLoads();
    avm1::completeDataLoads(bridge_->vm());
    // Collection runs on every eighth frame, after the loads and before the host's command
    // handlers.
    if (++framesSinceCollect_ >= kCollectEveryFrames) {
        framesSinceCollect_ = 0;
        bridge_->vm().collectGarbage();
    }
    deliverCommands();
}

void Player::finishHostCall() {
    // The scripts run first, so that commands they raise are delivered within the same host call.
    stage_->runQueue();
    deliverCommands();
}

void Player::deliverCommands() {
    // A handler that runs frames (a modal dialog's loop) must not hand over the next command
    // before it returns: the outer delivery picks it up.
    if (delivering_) return;
    delivering_ = true;
    while (!commands_.empty()) {
        // The command is taken off the queue before its handler runs, so the handler can cause new
        // ones; the loop delivers those too. Without a handler the commands are dropped.
        auto [cmd, args] = std::move(commands_.front());
        commands_.pop_front();
        if (commandHandler_) commandHandler_(cmd, args);
    }
    delivering_ = false;
}

// ---- stage facts and drawing ---------------------------------------------------------------

bool Player::hasMovie() const { return stage_->level(0) != nullptr; }

QSize Player::stageSize() const {
    display::Sprite* root = stage_->level(0);
    if (!root || !root->movie()) return {};
    return {root->movie()->header.widthPixels(), root->movie()->header.heightPixels()};
}

double Player::frameRate() const {
    display::Sprite* root = stage_->level(0);
    double r = root && root->movie() ? root->movie()->header.frameRate : 0;
    // A rate of 0 plays as fast as the reference player's minimum period allows.
    return r > 0 ? r : 1000.0;
}

QColor Player::backgroundColor() const {
    // The host's colour wins over the movie's own; white is used when neither is set.
    if (backgroundOverride_) return *backgroundOverride_;
    display::Sprite* root = stage_->level(0);
    if (root && root->movie() && root->movie()->backgroundColor) {
        const auto& c = *root->movie()->backgroundColor;
        return QColor(c.r, c.g, c.b);
    }
    return QColor(255, 255, 255);
}

QImage Player::render(QSize size) {
    {
        // Bound fields take their variables' current values before drawing. The block closes the
        // script budget before the picture is made.
        avm1::ScriptBudget::FrameScope budget(bridge_->vm().budget());
        bridge_->syncBoundTextFields();
    }
    display::RenderOptions opts;
    opts.size = size;
    opts.stageSize = stageSize();
    opts.exactFit = scaleMode_ == ScaleMode::ExactFit;
    opts.background = backgroundColor();
    opts.deviceFonts = deviceFonts_;
    opts.antialias = antialias_;
    QImage picture;
    // The lambda writes to local variables by reference, so the call has to finish before this
    // function returns.
    render::runOnPoolThread([&] { picture = display::renderStage(*stage_, opts, *renderCache_); });
    return picture;
}

}  // namespace tintara::movie
