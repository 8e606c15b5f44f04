// XML: a document node (XMLNode's methods and properties, see xmlnode_class.cpp)
// with parsing, node factories and loading. Sending goes nowhere and fails.

#include <string>

#include "movie/avm1/builtins/data_loads.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/xml_node.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Gives scripts XML documents that can be parsed, printed and loaded. The constructor, parseXML
// and onData all send their text through parseInto, which builds the nodes and leaves its results
// as ordinary script properties on the document. Loading has two steps: load queues the request
// and returns, and onData later parses the text, sets loaded and calls onLoad.
XmlNode* self(NativeCall& c) { return c.thisObj ? dynamic_cast<XmlNode*>(c.thisObj) : nullptr; }

// Parses into the document and records status, xmlDecl and docTypeDecl on it.
void parseInto(Vm& vm, XmlNode* doc, const Value& text) {
    // Read from the document at each parse, so a script has to set ignoreWhite before the text is
    // parsed; the prototype supplies false by default.
    bool ignoreWhite = vm.toBoolean(vm.get(doc, "ignoreWhite"));
    Str source = vm.toString(text);
    XmlParseResult r = parseXmlInto(vm, doc, source.view(), ignoreWhite);
    vm.set(doc, "status", Value(double(r.status)));
    // Written only when the text had a declaration; otherwise the property keeps what it held.
    if (r.xmlDecl) vm.set(doc, "xmlDecl", Value(vm.makeString(*r.xmlDecl)));
    if (r.docTypeDecl) vm.set(doc, "docTypeDecl", Value(vm.makeString(*r.docTypeDecl)));
}

Value parseXml(NativeCall& c) {
    if (XmlNode* doc = self(c)) parseInto(c.vm, doc, c.arg(0));
    return Value();
}

// The new node is not attached to the document; the script has to insert it itself.
Value createElement(NativeCall& c) {
    return Value(static_cast<Object*>(makeXmlNode(c.vm, XmlNode::kElement, c.vm.toString(c.arg(0)))));
}

Value createTextNode(NativeCall& c) {
    return Value(static_cast<Object*>(makeXmlNode(c.vm, XmlNode::kText, c.vm.toString(c.arg(0)))));
}

// The document's markup: declaration and doctype first.
Value xmlToString(NativeCall& c) {
    XmlNode* doc = self(c);
    if (!doc) return Value(Str());
    std::string out;
    // Both are read as properties, so a value assigned by a script is printed too. Skipping
    // undefined and null keeps those words out of the markup.
    for (const char* name : {"xmlDecl", "docTypeDecl"}) {
        Value v = c.vm.get(doc, name);
        if (!v.isUndefined() && !v.isNull()) out += c.vm.toString(v).view();
    }
    out += xmlMarkup(c.vm, doc);
    return Value(c.vm.makeString(std::move(out)));
}

Value load(NativeCall& c) {
    if (!c.thisObj || c.argc() == 0) return Value(false);
    // Cleared before queueing, so a script that polls loaded does not see true from an earlier
    // load.
    c.vm.set(c.thisObj, "loaded", Value(false));
    queueDataLoad(c.vm, c.thisObj, c.vm.toString(c.arg(0)));
    return Value(true);
}

// The reply never comes: the target hears a failed load.
Value sendAndLoad(NativeCall& c) {
    // The second argument is the object that receives the outcome, so loaded and the failure go to
    // it and not to this document.
    Object* target = c.arg(1).objectOrNull();
    if (!c.thisObj || !target) return Value(false);
    c.vm.set(target, "loaded", Value(false));
    queueFailedLoad(c.vm, target);
    return Value(true);
}

Value send(NativeCall&) { return Value(false); }
Value nothing(NativeCall&) { return Value(); }

// Default onData: parse what came, then onLoad(success).
Value onData(NativeCall& c) {
    if (!c.thisObj) return Value();
    // Undefined is the sign of a failed load. An empty string still counts as success and is
    // parsed.
    bool ok = !c.arg(0).isUndefined();
    if (ok) {
        // A this object that is no XmlNode skips the parsing but still gets loaded and the onLoad
        // call.
        if (XmlNode* doc = self(c)) parseInto(c.vm, doc, c.arg(0));
    }
    // Set after parsing and before onLoad, so the handler finds both the nodes and the flag in
    // place. onLoad is called by name, which lets a script's own handler replace the empty
    // default.
    c.vm.set(c.thisObj, "loaded", Value(ok));
    Value args[] = {Value(ok)};
    c.vm.callMethod(c.thisObj, "onLoad", args);
    return Value();
}

// Both counters are just properties of this object, so they read as whatever was last stored
// there.
Value bytesLoaded(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "_bytesLoaded") : Value(); }
Value bytesTotal(NativeCall& c) { return c.thisObj ? c.vm.get(c.thisObj, "_bytesTotal") : Value(); }

constexpr NativeMethod kMethods[] = {
    {"parseXML", parseXml},
    {"createElement", createElement},
    {"createTextNode", createTextNode},
    {"toString", xmlToString},
    {"load", load},
    {"sendAndLoad", sendAndLoad},
    {"send", send},
    {"addRequestHeader", nothing},
    {"getBytesLoaded", bytesLoaded},
    {"getBytesTotal", bytesTotal},
    {"onData", onData},
    {"onLoad", nothing},
};

Value xmlCall(NativeCall&) { return Value(); }

Value xmlConstruct(NativeCall& c) {
    XmlNode* doc = c.vm.heap().make<XmlNode>(c.thisObj ? c.thisObj->proto() : c.vm.realm().proto("XML"),
                                             XmlNode::kElement);
    // Without an argument the document stays empty. Null is not undefined, so it is converted to
    // text and parsed.
    if (!c.arg(0).isUndefined()) parseInto(c.vm, doc, c.arg(0));
    return Value(static_cast<Object*>(doc));
}

}  // namespace

void registerXml(Realm& realm) {
    // Inherits from XMLNode's prototype, so XMLNode has to be registered before this runs.
    Object* proto = realm.vm.newObject(realm.proto("XMLNode"));
    realm.defineMethods(proto, kMethods);
    proto->define("contentType", Value(Str("application/x-www-form-urlencoded")), prop::kHidden);
    proto->define("ignoreWhite", Value(false), prop::kHidden);
    realm.defineClass("XML", proto, xmlCall, xmlConstruct);
}

}  // namespace tintara::movie::avm1
