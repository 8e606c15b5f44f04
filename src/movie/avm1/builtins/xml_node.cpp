/*
 * Edits a tree of XML nodes, keeps its script view current and writes it out as markup. An insert
 * or removal changes the child's parent pointer and the parent's children vector together, so the
 * two agree once the call returns. syncChildNodes then rewrites the array that scripts see, if one
 * has been made. The writer walks the same tree depth first into one string; it fetches attributes
 * through the VM, so script may run in the middle of the walk.
 */
#include "movie/avm1/builtins/xml_node.h"

#include <algorithm>

#include "movie/avm1/array_object.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

Object* XmlNode::attributes(Vm& vm) {
    if (!attributes_) attributes_ = vm.newObject();
    return attributes_;
}

ArrayObject* XmlNode::childNodes(Vm& vm) {
    if (!childNodes_) {
        // The member must be set before the sync, which returns at once while it is null.
        childNodes_ = vm.newArray();
        syncChildNodes(vm);
    }
    return childNodes_;
}

void XmlNode::syncChildNodes(Vm& vm) {
    if (!childNodes_) return;
    (void)vm;
    // Refilled in place, so an array a script already holds shows the new children too.
    childNodes_->resize(0);
    for (XmlNode* c : children) childNodes_->push(Value(static_cast<Object*>(c)));
}

// Climbs from n to the root, counting n itself: a node is its own ancestor here, which is what
// stops a node from being appended to itself.
bool XmlNode::isAncestorOf(const XmlNode* n) const {
    for (; n; n = n->parent) {
        if (n == this) return true;
    }
    return false;
}

void XmlNode::append(Vm& vm, XmlNode* child) { insertBefore(vm, child, nullptr); }

void XmlNode::insertBefore(Vm& vm, XmlNode* child, XmlNode* before) {
    // A node cannot go inside itself or its own descendants.
    if (!child || child->isAncestorOf(this)) return;
    // A reference node under another parent cancels the whole call, so the find below succeeds
    // whenever before is set.
    if (before && before->parent != this) return;
    // Nor does a node move among its own siblings: the reference player leaves it in place.
    if (child == before || child->parent == this) return;
    // Leaves the old parent first, so the child is in one children vector at a time.
    child->detach(vm);
    auto at = before ? std::find(children.begin(), children.end(), before) : children.end();
    children.insert(at, child);
    child->parent = this;
    syncChildNodes(vm);
}

void XmlNode::detach(Vm& vm) {
    if (!parent) return;
    // Kept aside because parent is cleared before the old parent's array is rewritten.
    XmlNode* p = parent;
    std::erase(p->children, this);
    parent = nullptr;
    p->syncChildNodes(vm);
}

void XmlNode::removeAllChildren(Vm& vm) {
    for (XmlNode* c : children) c->parent = nullptr;
    children.clear();
    syncChildNodes(vm);
}

void XmlNode::trace(Tracer& t) {
    // Marking upward as well means that a script holding one leaf keeps the whole tree alive.
    t.mark(parent);
    for (XmlNode* c : children) t.mark(c);
    t.mark(attributes_);
    t.mark(childNodes_);
    Object::trace(t);
}

std::size_t XmlNode::byteSize() const {
    return sizeof(*this) + children.capacity() * sizeof(XmlNode*) + (name ? name->size() : 0) +
           (value ? value->size() : 0);
}

XmlNode* asXmlNode(const Value& v) { return v.isObject() ? dynamic_cast<XmlNode*>(v.asObject()) : nullptr; }

Object* xmlNodePrototype(Vm& vm) {
    Object* ctor = vm.realm().proto(kXmlNodeConstructorKey);
    Value p = ctor ? vm.get(ctor, "prototype") : Value();
    // Also the fallback when a script has set prototype to something that is not an object.
    return p.isObject() ? p.asObject() : vm.realm().proto("XMLNode");
}

XmlNode* makeXmlNode(Vm& vm, int type, const std::optional<Str>& nameOrValue) {
    XmlNode* n = vm.heap().make<XmlNode>(xmlNodePrototype(vm), type);
    if (type == XmlNode::kElement)
        n->name = nameOrValue;
    else
        n->value = nameOrValue;
    return n;
}

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch;
        }
    }
    return out;
}

namespace {

// Nesting the writer follows; deeper nodes (only a script can build them) are left out
// rather than overflowing the native stack.
constexpr int kMaxMarkupDepth = 2048;

void appendMarkup(Vm& vm, XmlNode* node, std::string& out, int depth) {
    vm.chargeAction();  // huge trees cost like the script that built them
    if (depth > kMaxMarkupDepth) return;
    if (node->type != XmlNode::kElement) {
        if (node->value) out += xmlEscape(node->value->view());
        return;
    }
    bool named = node->name.has_value();
    if (named) {
        out += '<';
        out += node->name->view();
        Object* attrs = node->attributes(vm);
        // for..in order (enumerate lists the newest last and for..in visits it first).
        std::vector<Str> keys = vm.enumerate(attrs);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            const Str& key = *it;
            out += ' ';
            out += key.view();
            out += "=\"";
            out += xmlEscape(vm.toString(vm.get(attrs, key)).view());
            out += '"';
        }
        // Tested after the attributes are read, so a child added by a getter is still written.
        if (node->children.empty()) {
            out += " />";
            return;
        }
        out += '>';
    }
    // Copy: a getter called above may have changed the tree.
    std::vector<XmlNode*> kids = node->children;
    for (XmlNode* c : kids) appendMarkup(vm, c, out, depth + 1);
    if (named) {
        out += "</";
        out += node->name->view();
        out += '>';
    }
}

}  // namespace

std::string xmlMarkup(Vm& vm, XmlNode* node) {
    std::string out;
    appendMarkup(vm, node, out, 0);
    return out;
}

}  // namespace tintara::movie::avm1
