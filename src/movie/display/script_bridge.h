#pragma once

// Joins the display list and the interpreter: runs the queued scripts in the
// Vm, makes the script objects of instances, and answers the interpreter's
// timeline requests (goto, duplicate, paths, getURL).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "movie/avm1/builtins/clip_transforms.h"
#include "movie/avm1/builtins/library_bitmaps.h"
#include "movie/avm1/builtins/sound_host.h"
#include "movie/avm1/builtins/stage_info.h"
#include "movie/avm1/host.h"
#include "movie/avm1/vm.h"
#include "movie/display/scripting.h"
#include "movie/display/stage.h"

namespace tintara::movie::display {

class EditText;

class ScriptBridge : public Scripting, public avm1::Host, public avm1::ClipTransforms, public avm1::StageInfo,
                     public avm1::SoundHost, public avm1::LibraryBitmaps {
public:
    struct Callbacks {
        std::function<void(std::string_view line)> trace;
        // getURL / GetURL2 as the interpreter hands them over.
        std::function<void(std::string_view url, std::string_view target, int method, bool loadTarget,
                           bool loadVariables)>
            getUrl;
        // MovieClipLoader.loadClip: a movie or picture for a level ("_level2") or a clip
        // (`clip`, whose path may not resolve), whose progress `loader` hears.
        std::function<void(std::string_view url, std::string_view level, avm1::Object* clip, avm1::Object* loader)>
            loadClip;
        // A local file a script loads (XML.load), by its url.
        std::function<std::optional<std::string>(std::string_view url)> readFile;
        // A script run was stopped (runaway, too deep, out of memory); the movie plays on.
        std::function<void(std::string_view reason)> scriptStopped;
    };

    ScriptBridge(Stage& stage, Callbacks callbacks);
    ~ScriptBridge() override;

    avm1::Vm& vm() { return *vm_; }
    Stage& stage() { return stage_; }

    // getBounds into another clip's space gives an empty clip the later "no bounds" box once
    // the root movie is of version 8 or later, or code of such a version asked for bounds;
    // the reference player keeps this for the rest of the run.
    void useModernBounds() { modernBounds_ = true; }
    bool modernBounds() const { return modernBounds_; }

    // The script object of an instance (made on first use); null for shapes and static text.
    avm1::Object* objectFor(DisplayObject& obj);
    // The instance behind a clip object while it is on a display list.
    DisplayObject* displayOf(avm1::Object* clip) const;
    Sprite* spriteOf(avm1::Object* clip) const;

    // Resolves a variable path the way the host API names them ("title", "_level100.blur",
    // "/:shading._alpha", "a/b:c") from level 0: the object holding the last name, and that name.
    bool resolveVariablePath(std::string_view path, avm1::Object*& holder, std::string& name);
    // Shows in each bound edit text the current value of its variable.
    void syncBoundTextFields();
    // A bound edit text's variable, read now (undefined when unset or unresolvable).
    avm1::Value readBoundVariable(EditText& text);
    void writeBoundVariable(EditText& text, const std::string& value);

    // ---- Scripting ----
    void runFrameScript(Sprite& clip, std::span<const std::uint8_t> code) override;
    void runInitScript(Sprite& owner, std::span<const std::uint8_t> code) override;
    void runClipEvent(DisplayObject& obj, std::uint32_t event) override;
    void instanceCreated(DisplayObject& obj) override;
    void instanceRemoved(DisplayObject& obj) override;
    void runConstructor(DisplayObject& obj) override;
    bool delaysRemoval(DisplayObject& obj) override;

    // ---- avm1::Host ----
    void trace(std::string_view message) override;
    avm1::Object* level(int n) override;
    void gotoFrame(avm1::Object* clip, int frame, bool play) override;
    bool gotoLabel(avm1::Object* clip, std::string_view label, bool play) override;
    void callFrame(avm1::Object* clip, std::string_view frame) override;
    void play(avm1::Object* clip) override;
    void stop(avm1::Object* clip) override;
    void nextFrame(avm1::Object* clip) override;
    void prevFrame(avm1::Object* clip) override;
    int framesLoaded(avm1::Object* clip) override;
    void cloneSprite(avm1::Object* source, std::string_view newName, int depth) override;
    void removeSprite(avm1::Object* clip) override;
    void startDrag(avm1::Object* clip, bool lockCenter, std::optional<avm1::DragBounds>) override;
    void endDrag() override {}
    void getUrl(std::string_view url, std::string_view target, int method, bool loadTarget,
                bool loadVariables) override;
    std::optional<std::string> readFile(std::string_view url) override;
    void loadClip(std::string_view url, std::string_view level, avm1::Object* clip, avm1::Object* loader) {
        if (callbacks_.loadClip) callbacks_.loadClip(url, level, clip, loader);
    }
    avm1::Str targetPath(avm1::Object* clip) override;
    double timer() override;
    void scriptAborted(std::string_view reason) override;

    // ---- ClipTransforms (Color, Transform): script_bridge_transforms.cpp ----
    std::optional<swf::Matrix> clipMatrix(avm1::Object* clip) override;
    void setClipMatrix(avm1::Object* clip, const swf::Matrix& matrix) override;
    std::optional<swf::ColorTransform> clipColorTransform(avm1::Object* clip) override;
    void setClipColorTransform(avm1::Object* clip, const swf::ColorTransform& cx) override;
    std::optional<swf::Matrix> clipConcatenatedMatrix(avm1::Object* clip) override;
    std::optional<swf::ColorTransform> clipConcatenatedColorTransform(avm1::Object* clip) override;
    std::optional<swf::Rect> clipPixelBounds(avm1::Object* clip) override;

    // ---- SoundHost: script_bridge_transforms.cpp ----
    avm1::SoundTransform* clipSoundTransform(avm1::Object* clip) override;
    std::optional<double> exportedSoundDuration(avm1::Object* clip, std::string_view name) override;
    // ---- LibraryBitmaps: script_bridge_transforms.cpp ----
    std::optional<avm1::LibraryBitmap> exportedBitmap(avm1::Object* clip, std::string_view name) override;

    // ---- StageInfo ----
    double stageWidth() override;
    double stageHeight() override;

private:
    // `owner` keeps the bytes alive (default: the target's movie).
    void runCode(Sprite& target, std::span<const std::uint8_t> code, std::shared_ptr<const void> owner = nullptr);
    void constructAs(avm1::Object& clip, avm1::Object& ctor, int version);
    void markDisplayRoots(avm1::Tracer& t);

    Stage& stage_;
    Callbacks callbacks_;
    std::unique_ptr<avm1::Vm> vm_;
    int rootsId_ = -1;
    bool modernBounds_ = false;
    avm1::SoundTransform globalSound_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tintara::movie::display
