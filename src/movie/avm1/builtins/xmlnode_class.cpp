// XMLNode: the node properties (getters on the prototype, as the reference player
// has them) and the tree methods. XML (xml_class.cpp) inherits all of this.

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/builtins/xml_node.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr int kMaxCloneDepth = 2048;

// Null when the receiver is not a node, as with XMLNode.prototype itself, which is a plain object.
// The getters then return undefined, while a relative that does not exist gives null through
// nodeOrNull.
XmlNode* self(NativeCall& c) { return c.thisObj ? dynamic_cast<XmlNode*>(c.thisObj) : nullptr; }

Value nodeOrNull(XmlNode* n) { return n ? Value(static_cast<Object*>(n)) : Value(Null{}); }
Value strOrNull(const std::optional<Str>& s) { return s ? Value(*s) : Value(Null{}); }

// Sibling at offset +1 or -1 in the parent's children.
XmlNode* sibling(XmlNode* n, int offset) {
    // A node without a parent has no siblings. The position is searched for each time, since nodes
    // store no index.
    if (!n || !n->parent) return nullptr;
    auto& kids = n->parent->children;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (kids[i] != n) continue;
        // Signed, so that -1 from the first child is an out-of-range index instead of a huge one.
        std::ptrdiff_t j = std::ptrdiff_t(i) + offset;
        return j >= 0 && j < std::ptrdiff_t(kids.size()) ? kids[std::size_t(j)] : nullptr;
    }
    return nullptr;
}

// "ns:tag" -> prefix "ns", local "tag".
std::string_view prefixOf(std::string_view name) {
    // The first colon splits, so "a:b:c" gives "a" here and "b:c" in localOf. Without a colon the
    // prefix is empty and the local name is the whole.
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}
std::string_view localOf(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The value of the nearest xmlns declaration for `prefix` ("" for the default one).
std::optional<Str> namespaceFor(Vm& vm, XmlNode* n, std::string_view prefix) {
    // For "ns" the attribute looked up is "xmlns:ns", on n first and then on its ancestors until
    // one defines it.
    std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (; n; n = n->parent) {
        if (n->type != XmlNode::kElement) continue;
        Value v;
        Object* a = n->attributes(vm);
        // An undefined value counts as no declaration, so the search goes on upward.
        if (vm.lookup(a, attr, v) && !v.isUndefined()) return vm.toString(v);
    }
    return std::nullopt;
}

Value getAttributes(NativeCall& c) {
    XmlNode* n = self(c);
    return n ? Value(n->attributes(c.vm)) : Value();
}
Value setAttributes(NativeCall& c) {
    XmlNode* n = self(c);
    // A value that is not an object is ignored. An object is kept by reference, so two nodes given
    // the same one share their attributes.
    if (n && c.arg(0).isObject()) n->setAttributes(c.arg(0).asObject());
    return Value();
}
Value getChildNodes(NativeCall& c) {
    XmlNode* n = self(c);
    return n ? Value(static_cast<Object*>(n->childNodes(c.vm))) : Value();
}
Value getFirstChild(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    return nodeOrNull(n->children.empty() ? nullptr : n->children.front());
}
Value getLastChild(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    return nodeOrNull(n->children.empty() ? nullptr : n->children.back());
}
Value getNextSibling(NativeCall& c) { return self(c) ? nodeOrNull(sibling(self(c), 1)) : Value(); }
Value getPreviousSibling(NativeCall& c) { return self(c) ? nodeOrNull(sibling(self(c), -1)) : Value(); }
Value getParentNode(NativeCall& c) { return self(c) ? nodeOrNull(self(c)->parent) : Value(); }
Value getNodeType(NativeCall& c) { return self(c) ? Value(double(self(c)->type)) : Value(); }
Value getNodeName(NativeCall& c) { return self(c) ? strOrNull(self(c)->name) : Value(); }
// Assigning undefined is ignored (the reference player keeps the old text); null clears.
void assignText(NativeCall& c, std::optional<Str>& field) {
    if (c.arg(0).isUndefined()) return;
    field = c.arg(0).isNull() ? std::nullopt : std::optional<Str>(c.vm.toString(c.arg(0)));
}

Value setNodeName(NativeCall& c) {
    // The type is not checked: a text node can be given a name, but its markup still shows only
    // its value.
    if (XmlNode* n = self(c)) assignText(c, n->name);
    return Value();
}
Value getNodeValue(NativeCall& c) { return self(c) ? strOrNull(self(c)->value) : Value(); }
Value setNodeValue(NativeCall& c) {
    if (XmlNode* n = self(c)) assignText(c, n->value);
    return Value();
}
Value getLocalName(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    if (!n->name) return Value(Null{});
    return Value(Str(localOf(n->name->view())));
}
Value getPrefix(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    if (!n->name) return Value(Null{});
    return Value(Str(prefixOf(n->name->view())));
}
Value getNamespaceUri(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    if (!n->name) return Value(Null{});
    auto ns = namespaceFor(c.vm, n, prefixOf(n->name->view()));
    return ns ? Value(*ns) : Value(Null{});
}

constexpr NativeProperty kProperties[] = {
    {"attributes", getAttributes, setAttributes},
    {"childNodes", getChildNodes},
    {"firstChild", getFirstChild},
    {"lastChild", getLastChild},
    {"nextSibling", getNextSibling},
    {"previousSibling", getPreviousSibling},
    {"parentNode", getParentNode},
    {"nodeType", getNodeType},
    {"nodeName", getNodeName, setNodeName},
    {"nodeValue", getNodeValue, setNodeValue},
    {"localName", getLocalName},
    {"prefix", getPrefix},
    {"namespaceURI", getNamespaceUri},
};

Value appendChild(NativeCall& c) {
    XmlNode* n = self(c);
    if (n) n->append(c.vm, asXmlNode(c.arg(0)));
    return Value();
}

Value insertBefore(NativeCall& c) {
    XmlNode* n = self(c);
    XmlNode* child = asXmlNode(c.arg(0));
    XmlNode* before = asXmlNode(c.arg(1));
    // XmlNode::insertBefore takes a null before as the end of the list, so a second argument that
    // is no node must be stopped here or the child would be appended.
    if (n && child && before) n->insertBefore(c.vm, child, before);
    return Value();
}

Value removeNode(NativeCall& c) {
    if (XmlNode* n = self(c)) n->detach(c.vm);
    return Value();
}

Value hasChildNodes(NativeCall& c) {
    XmlNode* n = self(c);
    return n ? Value(!n->children.empty()) : Value();
}

// Type, name, value and attributes are copied; other properties a script set are not.
XmlNode* clone(Vm& vm, XmlNode* src, bool deep, int depth) {
    vm.chargeAction();
    XmlNode* copy = vm.heap().make<XmlNode>(src->proto(), src->type);
    copy->name = src->name;
    copy->value = src->value;
    Object* from = src->attributes(vm);
    Object* to = copy->attributes(vm);
    std::vector<Str> keys = vm.enumerate(from);
    // Values are read through the VM and defined in enumeration order, which keeps the copy's
    // attributes in the source's order.
    for (const Str& k : keys) to->define(k, vm.get(from, k));
    // Nesting beyond the limit is cut off: the node at depth 2048 is copied without its children,
    // so the recursion stays bounded.
    if (deep && depth < kMaxCloneDepth) {
        // A copy of the list, because reading attributes further down may run a getter that edits
        // the source tree.
        std::vector<XmlNode*> kids = src->children;
        for (XmlNode* k : kids) copy->append(vm, clone(vm, k, true, depth + 1));
    }
    return copy;
}

Value cloneNode(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    return Value(static_cast<Object*>(clone(c.vm, n, c.vm.toBoolean(c.arg(0)), 0)));
}

Value toString(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value(Str());
    return Value(c.vm.makeString(xmlMarkup(c.vm, n)));
}

Value getNamespaceForPrefix(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    // The string made by toString lives until the whole expression ends, so the view stays valid
    // during the search. An empty argument asks for the default namespace.
    auto ns = namespaceFor(c.vm, n, c.vm.toString(c.arg(0)).view());
    return ns ? Value(*ns) : Value(Null{});
}

Value getPrefixForNamespace(NativeCall& c) {
    XmlNode* n = self(c);
    if (!n) return Value();
    Str uri = c.vm.toString(c.arg(0));
    // Nearest node first, so an inner declaration of the URI is found before an outer one.
    for (; n; n = n->parent) {
        Object* a = n->attributes(c.vm);
        for (const Str& k : c.vm.enumerate(a)) {
            std::string_view key = k.view();
            // Lets through "xmlns" itself and names that start with "xmlns:", but not one such as
            // "xmlnsfoo", whose sixth character is no colon.
            if (key.substr(0, 5) != "xmlns" || (key.size() > 5 && key[5] != ':')) continue;
            // Dropping six characters turns "xmlns:ns" into "ns"; the default declaration has
            // nothing after them and gives an empty prefix.
            if (c.vm.toString(c.vm.get(a, k)) == uri) return Value(Str(key.size() > 6 ? key.substr(6) : ""));
        }
    }
    return Value(Null{});
}

constexpr NativeMethod kMethods[] = {
    {"appendChild", appendChild},
    {"insertBefore", insertBefore},
    {"removeNode", removeNode},
    {"hasChildNodes", hasChildNodes},
    {"cloneNode", cloneNode},
    {"toString", toString},
    {"getNamespaceForPrefix", getNamespaceForPrefix},
    {"getPrefixForNamespace", getPrefixForNamespace},
};

Value xmlNodeCall(NativeCall&) { return Value(); }

// new XMLNode(type, text): an element named text (type 1) or a text node.
Value xmlNodeConstruct(NativeCall& c) {
    // Only 3 makes a text node; every other number, NaN included, makes an element.
    int type = c.vm.toNumber(c.arg(0)) == double(XmlNode::kText) ? XmlNode::kText : XmlNode::kElement;
    XmlNode* n = c.vm.heap().make<XmlNode>(c.thisObj ? c.thisObj->proto() : xmlNodePrototype(c.vm), type);
    // Without text an element has no name, and its markup is then just that of its children.
    if (!c.arg(1).isUndefined() && !c.arg(1).isNull()) {
        Str text = c.vm.toString(c.arg(1));
        if (type == XmlNode::kElement)
            n->name = text;
        else
            n->value = text;
    }
    return Value(static_cast<Object*>(n));
}

}  // namespace

void registerXmlNode(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineProperties(proto, kProperties);
    realm.defineMethods(proto, kMethods);
    // The constructor is filed rather than the prototype, because xmlNodePrototype reads its
    // prototype property afresh on each call and so follows a script's replacement.
    realm.protos[kXmlNodeConstructorKey] = realm.defineClass("XMLNode", proto, xmlNodeCall, xmlNodeConstruct);
}

}  // namespace tintara::movie::avm1
