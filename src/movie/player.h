#pragma once

// The engine's host API: one player with its levels, as the program's movie
// players and swfplay drive it. Frames count from 0 here; names and values
// are text.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QSize>

namespace tintara::movie {

namespace swf {
struct Movie;
}

namespace avm1 {
class Object;
class Value;
}  // namespace avm1

namespace render {
class DecodeBudget;
}

namespace display {
class RenderCache;
class Stage;
class ScriptBridge;
class Sprite;
}  // namespace display

enum class ScaleMode { ShowAll, ExactFit };

class Player {
public:
    using CommandHandler = std::function<void(const std::string& command, const std::string& args)>;
    using TraceHandler = std::function<void(std::string_view line)>;
    using ScriptStoppedHandler = std::function<void(std::string_view reason)>;

    // Movies and the files they load are read only inside baseFolder.
    explicit Player(std::filesystem::path baseFolder);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays a movie file on a level, replacing what was there, and runs its first frame before
    // returning (its commands included). A query string ("x.swf?previewmode=1") becomes root
    // variables; "-1" empties the level. False when the file cannot be read or is not a movie
    // (the level is then empty); lastError() says why.
    bool loadMovie(int level, const std::string& path);
    bool loadMovieBytes(int level, std::span<const std::uint8_t> bytes, const std::string& query = {});
    const std::string& lastError() const { return lastError_; }
    // What was wrong with the last movie loaded that plays anyway (empty when nothing was): a
    // file cut inside a tag plays its whole frames.
    const std::string& lastWarning() const { return lastWarning_; }

    // Names: "title", "_totalframes", "_level100.blureffect", "/:shading._alpha".
    std::optional<std::string> getVariable(const std::string& name);
    bool setVariable(const std::string& name, const std::string& value);

    // Level 0's main timeline; a frame past the last shows the last.
    void gotoFrame(int frame);
    // A clip by target path ("/shading", "_level0.a"); frames below 0 show frame 0.
    bool tGotoFrame(const std::string& target, int frame);
    std::optional<int> tCurrentFrame(const std::string& target);

    // Commands sent by fscommand, handed over outside script execution in the order sent.
    void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }
    // trace() lines and the debug player's warnings.
    void setTraceHandler(TraceHandler handler) { traceHandler_ = std::move(handler); }
    // Told once per movie on level 0 when the engine first stops one of its scripts (a
    // scripts of a frame ran past the movie's time, recursion too deep, memory spent); the
    // movie plays on, with its scripts disabled after a stop by time.
    void setScriptStoppedHandler(ScriptStoppedHandler handler) { scriptStoppedHandler_ = std::move(handler); }

    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    void setBackgroundOverride(std::optional<QColor> colour) { backgroundOverride_ = colour; }
    // Without device fonts, device-font text draws nothing (the conformance setting).
    void setDeviceFonts(bool on) { deviceFonts_ = on; }
    bool deviceFonts() const { return deviceFonts_; }
    // Off: the LOW quality pictures (aliased edges, unsmoothed bitmaps).
    void setAntialias(bool on) { antialias_ = on; }

    // One frame of every level at level 0's rate, then timers, loads and commands.
    void advanceFrame();
    // The current picture at a size, premultiplied ARGB.
    QImage render(QSize size);

    bool hasMovie() const;
    QSize stageSize() const;       // level 0's, pixels
    double frameRate() const;      // level 0's
    QColor backgroundColor() const;

    // For tests and tools: the display list behind the player.
    display::Stage& stage() { return *stage_; }

private:
    struct PendingLoad {
        std::string url;
        std::string target;
        avm1::Object* loader = nullptr;  // the MovieClipLoader that hears of it
        avm1::Object* clip = nullptr;    // its target clip, when not a level
        bool variables = false;          // loadVariables: name=value pairs for the target
    };
    // A clip whose loaded content has run its first frame: its loader hears onLoadInit.
    struct LoadedClip {
        avm1::Object* loader = nullptr;
        avm1::Object* clip = nullptr;
    };
    void onGetUrl(std::string_view url, std::string_view target, bool loadTarget, bool loadVariables);
    void completePendingLoads();
    bool replacesALevel(const PendingLoad& load);
    void loadIntoTarget(const PendingLoad& load, std::vector<LoadedClip>& loaded);
    void loadVariablesInto(const PendingLoad& load);
    std::shared_ptr<const swf::Movie> movieFromBytes(std::span<const std::uint8_t> bytes, int ownerVersion);
    void tellLoader(avm1::Object* loader, const char* event, std::initializer_list<avm1::Value> args);
    void deliverCommands();
    void finishHostCall();
    // A new level-0 movie: its ScriptLimits, its scripts enabled.
    void startMovieScripts(const swf::Movie& movie);
    std::optional<std::vector<std::uint8_t>> readLocalFile(const std::string& path);
    // The file:// address of a file as readLocalFile finds it: the _url of what it holds.
    std::string fileUrl(const std::string& path) const;
    // loadMovieBytes with the address the movie came from (empty: none).
    bool loadLevelMovie(int level, std::span<const std::uint8_t> bytes, const std::string& query,
                        const std::string& url);
    // Reads the library movies a movie imports from, and queues their imported init actions
    // on `root` (when given) ahead of its first frame.
    void linkImports(const std::shared_ptr<const swf::Movie>& movie);
    void queueImportedInits(display::Sprite& root);
    display::Sprite* resolveSprite(const std::string& target);

    std::filesystem::path base_;
    std::unique_ptr<display::Stage> stage_;
    std::unique_ptr<display::ScriptBridge> bridge_;
    std::unique_ptr<render::DecodeBudget> decodeBudget_;  // decoded bitmaps, in the script heap
    std::unique_ptr<display::RenderCache> renderCache_;
    std::deque<std::pair<std::string, std::string>> commands_;
    std::vector<PendingLoad> pendingLoads_;
    int loadRootsId_ = -1;
    bool delivering_ = false;
    CommandHandler commandHandler_;
    TraceHandler traceHandler_;
    ScaleMode scaleMode_ = ScaleMode::ShowAll;
    std::optional<QColor> backgroundOverride_;
    bool deviceFonts_ = true;
    bool antialias_ = true;
    std::string lastError_;
    std::string lastWarning_;
    ScriptStoppedHandler scriptStoppedHandler_;
    bool scriptStopTold_ = false;
    int framesSinceCollect_ = 0;
};

}  // namespace tintara::movie
