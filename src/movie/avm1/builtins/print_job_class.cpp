// PrintJob: there is no printer to talk to, so start() is refused and the page
// facts stay 0; the reference player keeps them read-only on the prototype.

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

Value printJobFalse(NativeCall&) { return Value(false); }
Value printJobNothing(NativeCall&) { return Value(); }
Value printJobZero(NativeCall&) { return Value(0); }
Value printJobCtor(NativeCall&) { return Value(); }

constexpr NativeMethod kMethods[] = {
    {"start", printJobFalse},
    {"addPage", printJobFalse},
    {"send", printJobNothing},
};

constexpr std::uint32_t kFact = 0;  // enumerable, read-only through the missing setter

constexpr NativeProperty kProperties[] = {
    {"paperHeight", printJobZero, nullptr, kFact},
    {"paperWidth", printJobZero, nullptr, kFact},
    {"pageHeight", printJobZero, nullptr, kFact},
    {"pageWidth", printJobZero, nullptr, kFact},
    {"orientation", printJobZero, nullptr, kFact},
};

}  // namespace

void registerPrintJob(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    realm.defineProperties(proto, kProperties);
    realm.defineClass("PrintJob", proto, printJobCtor);
}

}  // namespace tintara::movie::avm1
