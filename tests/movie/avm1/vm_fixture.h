#pragma once

// A Vm on a fake timeline: trace lines are collected, the root is a plain
// object that says it is a clip. Scripts are assembled with swf::Assembler.

#include <memory>
#include <string>
#include <vector>

#include "movie/avm1/vm.h"
#include "movie/swf/assembler.h"

namespace tintara::movie::avm1::test {

class FakeClip : public Object {
public:
    using Object::Object;
    bool isDisplayObject() const override { return true; }
    const char* typeOf() const override { return "movieclip"; }
    // Like a clip on level 0 with no parent: _root is the clip itself.
    bool getOwn(Vm& vm, std::string_view name, Object* thisObj, Value& out) override {
        if (name == "_root") {
            out = Value(this);
            return true;
        }
        return Object::getOwn(vm, name, thisObj, out);
    }
};

class FakeHost : public Host {
public:
    std::vector<std::string> lines;
    std::vector<std::string> aborts;
    std::vector<std::string> urls;
    Object* root = nullptr;

    void trace(std::string_view m) override { lines.emplace_back(m); }
    Object* level(int n) override { return n == 0 ? root : nullptr; }
    void gotoFrame(Object*, int, bool) override {}
    bool gotoLabel(Object*, std::string_view, bool) override { return false; }
    void play(Object*) override {}
    void stop(Object*) override {}
    void nextFrame(Object*) override {}
    void prevFrame(Object*) override {}
    int framesLoaded(Object*) override { return 1; }
    void cloneSprite(Object*, std::string_view, int) override {}
    void removeSprite(Object*) override {}
    void startDrag(Object*, bool, std::optional<DragBounds>) override {}
    void endDrag() override {}
    void getUrl(std::string_view url, std::string_view target, int, bool, bool) override {
        urls.push_back(std::string(url) + "|" + std::string(target));
    }
    Str targetPath(Object* clip) override { return Str(clip == root ? "_level0" : "_level0.clip"); }
    double timer() override { return 0; }
    void scriptAborted(std::string_view reason) override { aborts.emplace_back(reason); }
};

struct VmFixture {
    explicit VmFixture(int version = 8) : vm(host, version) {
        root = vm.heap().make<FakeClip>(vm.realm().objectProto);
        host.root = root;
        rootsId = vm.heap().addRoots([this](Tracer& t) { t.mark(root); });
        this->version = version;
    }

    // Runs the code on the root and returns the trace lines it printed, each
    // followed by "\n".
    std::string run(const swf::Assembler& a) {
        host.lines.clear();
        vm.runActions(CodeBlock::copyOf(a.bytes(), version), root);
        std::string out;
        for (const auto& l : host.lines) out += l + "\n";
        return out;
    }

    // A runaway script is stopped after 100,000 actions instead of by the clock.
    void lowBackstop() {
        ScriptBudget::Limits l;
        l.maxActions = 100'000;
        vm.budget().reset(l);
    }

    FakeHost host;
    Vm vm;
    Object* root = nullptr;
    int rootsId = 0;
    int version = 8;
};

}  // namespace tintara::movie::avm1::test
