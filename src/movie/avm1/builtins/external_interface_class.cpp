// flash.external.ExternalInterface: there is no page around the movie, so it is not
// available and calls answer null; the XML marshalling helpers work as in the
// reference player (scripts call them directly).

#include <string>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/xml_node.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr std::uint32_t kHelper = prop::kHidden | prop::kOnlySwf8Up;
// Marshalling nests as deep as the values do; a cycle or a hostile depth stops here.
constexpr int kMaxDepth = 256;
// A hostile length ({length: 1e9}) makes no more text than a string can hold anyway.
constexpr double kMaxElements = 1 << 20;

std::string toXml(Vm& vm, const Value& v, int depth);

// The text between `open` and `close` tags, or "null" for an empty string (what
// _escapeXML answers for one).
std::string escapedOrNull(std::string_view s) { return s.empty() ? std::string("null") : xmlEscape(s); }

std::string arrayToXml(Vm& vm, const Value& v, int depth) {
    std::string out = "<array>";
    Object* o = v.isObject() ? v.asObject() : nullptr;
    double n = vm.toNumber(vm.getMember(v, "length"));
    for (double i = 0; o && i < n && i < kMaxElements; ++i) {
        std::string id = std::to_string(static_cast<long long>(i));
        out += "<property id=\"" + id + "\">" + toXml(vm, vm.get(o, id), depth + 1) + "</property>";
    }
    return out + "</array>";
}

std::string argumentsToXml(Vm& vm, const Value& v, int depth) {
    std::string out = "<arguments>";
    Object* o = v.isObject() ? v.asObject() : nullptr;
    double n = vm.toNumber(vm.getMember(v, "length"));
    // The first element is the name of the function called.
    for (double i = 1; o && i < n && i < kMaxElements; ++i)
        out += toXml(vm, vm.get(o, std::to_string(static_cast<long long>(i))), depth + 1);
    return out + "</arguments>";
}

std::string objectToXml(Vm& vm, const Value& v, int depth) {
    std::string out = "<object>";
    if (Object* o = v.objectOrNull()) {
        for (const Str& k : vm.enumerate(o))
            out += "<property id=\"" + xmlEscape(k.view()) + "\">" + toXml(vm, vm.get(o, k), depth + 1) + "</property>";
    }
    return out + "</object>";
}

std::string toXml(Vm& vm, const Value& v, int depth) {
    if (depth > kMaxDepth) return "<null/>";
    if (v.isString()) return "<string>" + escapedOrNull(v.asString().view()) + "</string>";
    if (v.isUndefined()) return "<undefined/>";
    if (v.isNumber()) return "<number>" + std::string(vm.toString(v).view()) + "</number>";
    if (v.isNull()) return "<null/>";
    if (v.isBool()) return v.asBool() ? "<true/>" : "<false/>";
    Object* o = v.asObject();
    // Anything with its own length goes as an array (strings objects and {length: n} too).
    if (o->hasOwn(vm, "length")) return arrayToXml(vm, v, depth);
    if (o->asFunction()) return "<null/>";
    return objectToXml(vm, v, depth);
}

Value eiEscapeXml(NativeCall& c) {
    if (c.argc() == 0) return Value(Null{});
    Str s = c.vm.toString(c.arg(0));
    if (s.isEmpty()) return Value(Null{});
    return c.vm.makeString(xmlEscape(s.view()));
}

// Only the five named entities, spelt exactly; everything else stays as written.
std::string unescapeNamed(std::string_view s) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool done = false;
        for (const auto& [entity, ch] : kNamed) {
            if (s.substr(i, entity.size()) == entity) {
                out += ch;
                i += entity.size();
                done = true;
                break;
            }
        }
        if (!done) out += s[i++];
    }
    return out;
}

Value eiUnescapeXml(NativeCall& c) {
    if (c.argc() == 0) return Value(Null{});
    Str s = c.vm.toString(c.arg(0));
    if (s.isEmpty()) return Value(Null{});
    return c.vm.makeString(unescapeNamed(s.view()));
}

Value eiToXml(NativeCall& c) { return c.vm.makeString(toXml(c.vm, c.arg(0), 0)); }
Value eiArrayToXml(NativeCall& c) { return c.vm.makeString(arrayToXml(c.vm, c.arg(0), 0)); }
Value eiArgumentsToXml(NativeCall& c) { return c.vm.makeString(argumentsToXml(c.vm, c.arg(0), 0)); }
Value eiObjectToXml(NativeCall& c) { return c.vm.makeString(objectToXml(c.vm, c.arg(0), 0)); }

Value eiFalse(NativeCall&) { return Value(false); }
Value eiNull(NativeCall&) { return Value(Null{}); }
Value eiUndefined(NativeCall&) { return Value(); }
Value eiCtor(NativeCall&) { return Value(); }

constexpr NativeMethod kStatics[] = {
    {"addCallback", eiFalse, kHelper},
    {"call", eiNull},
    {"_callIn", eiUndefined, kHelper},
    {"_callOut", eiNull, kHelper},
    {"_evalJS", eiUndefined, kHelper},
    {"_initJS", eiUndefined, kHelper},
    {"_jsQuoteString", eiUndefined, kHelper},
    {"_objectID", eiNull, kHelper},
    {"_escapeXML", eiEscapeXml, kHelper},
    {"_unescapeXML", eiUnescapeXml, kHelper},
    {"_toXML", eiToXml, kHelper},
    {"_arrayToXML", eiArrayToXml, kHelper},
    {"_argumentsToXML", eiArgumentsToXml, kHelper},
    {"_objectToXML", eiObjectToXml, kHelper},
    {"_toAS", eiUndefined, kHelper},
    {"_arrayToAS", eiUndefined, kHelper},
    {"_argumentsToAS", eiUndefined, kHelper},
    {"_objectToAS", eiUndefined, kHelper},
    {"_toJS", eiUndefined, kHelper},
    {"_arrayToJS", eiUndefined, kHelper},
    {"_objectToJS", eiUndefined, kHelper},
};

Value eiAvailable(NativeCall&) { return Value(false); }

constexpr NativeProperty kProperties[] = {
    {"available", eiAvailable, nullptr, kHelper},
};

}  // namespace

void registerExternalInterface(Realm& realm) {
    Object* proto = realm.vm.newObject();
    NativeFunction* ctor = realm.defineClass(nullptr, proto, eiCtor);
    realm.defineMethods(ctor, kStatics);
    realm.defineProperties(ctor, kProperties);
    flashPackage(realm, "external")->define("ExternalInterface", Value(ctor), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
