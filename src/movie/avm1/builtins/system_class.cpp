// System, System.capabilities (the values of the reference player: a Linux debug
// player of version 32 without camera, microphone or printer), System.security and
// System.IME, and the global $version.

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Builds the global System object and its children capabilities, security and IME out of fixed
// answers, so none of these values is read from the machine the player runs on. registerSystem
// creates each child, fills it and then hangs it on System; System itself and $version go onto the
// global object last. kVersion feeds both capabilities.version and $version, which keeps the two
// equal.
constexpr const char* kVersion = "LNX 32,0,0,0";

// These natives ignore their arguments and their this object, so one function can serve several
// table entries. Changing a result here changes each entry that points to it: systemFalse answers
// getEnabled as well as setEnabled.
Value systemNothing(NativeCall&) { return Value(); }
Value systemTrue(NativeCall&) { return Value(true); }
Value systemFalse(NativeCall&) { return Value(false); }
Value securitySandbox(NativeCall&) { return Value("localWithFile"); }

constexpr NativeMethod kSystemMethods[] = {
    {"setClipboard", systemNothing},
    {"showSettings", systemNothing},
};

constexpr NativeMethod kSecurityMethods[] = {
    {"allowDomain", systemTrue},
    {"allowInsecureDomain", systemTrue},
    {"loadPolicyFile", systemNothing},
};

constexpr NativeMethod kImeMethods[] = {
    {"getEnabled", systemFalse},  {"setEnabled", systemFalse}, {"getConversionMode", systemNothing},
    {"setConversionMode", systemFalse}, {"setCompositionString", systemFalse},
    {"doConversion", systemFalse},
};

// Pairs a property name with a ready Value, which lets a single table mix booleans, numbers and
// strings.
struct Capability {
    const char* name;
    Value value;
};

}  // namespace

void registerSystem(Realm& realm) {
    Vm& vm = realm.vm;
    Object* system = vm.newObject();
    realm.defineMethods(system, kSystemMethods);
    system->define("useCodepage", Value(false), prop::kDontEnum);
    system->define("exactSettings", Value(true), prop::kDontEnum);

    Object* caps = vm.newObject();
    const Capability kCapabilities[] = {
        {"avHardwareDisable", Value(true)},   {"hasAccessibility", Value(false)},
        {"hasAudio", Value(true)},            {"hasAudioEncoder", Value(false)},
        {"hasEmbeddedVideo", Value(true)},    {"hasIME", Value(false)},
        {"hasMP3", Value(true)},              {"hasPrinting", Value(false)},
        {"hasScreenBroadcast", Value(false)}, {"hasScreenPlayback", Value(false)},
        {"hasStreamingAudio", Value(true)},   {"hasStreamingVideo", Value(true)},
        {"hasVideoEncoder", Value(false)},    {"isDebugger", Value(true)},
        {"language", Value("en")},            {"localFileReadDisable", Value(false)},
        {"manufacturer", Value("Adobe Linux")}, {"os", Value("Linux")},
        {"pixelAspectRatio", Value(1)},       {"playerType", Value("StandAlone")},
        {"screenColor", Value("color")},      {"screenDPI", Value(72)},
        {"screenResolutionX", Value(1024)},   {"screenResolutionY", Value(768)},
        {"version", Value(kVersion)},         {"windowlessDisable", Value(false)},
    };
    // Scripts can neither overwrite nor delete a capability. kDontEnum is left out of the flags,
    // so these properties stay open to enumeration, unlike the data properties defined on System
    // itself.
    for (const Capability& cap : kCapabilities) caps->define(cap.name, cap.value, prop::kDontDelete | prop::kReadOnly);
    system->define("capabilities", Value(caps), prop::kDontEnum);

    Object* security = vm.newObject();
    realm.defineMethods(security, kSecurityMethods);
    // sandboxType is an accessor with a getter and no setter, so its answer comes from
    // securitySandbox and not from a stored value.
    const NativeProperty kSandbox[] = {{"sandboxType", securitySandbox}};
    realm.defineProperties(security, kSandbox);
    system->define("security", Value(security), prop::kDontEnum);

    Object* ime = vm.newObject();
    realm.defineMethods(ime, kImeMethods);
    system->define("IME", Value(ime), prop::kDontEnum);

    realm.global->define("System", Value(system), prop::kDontEnum);
    realm.global->define("$version", Value(kVersion), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
