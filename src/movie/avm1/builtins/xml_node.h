#pragma once

// The tree behind XMLNode and XML objects: each node is a script object that
// keeps its children, parent, name, value and attributes in C++, and answers
// the node properties through getters on XMLNode.prototype, as the reference
// player does. `childNodes` is one array per node, rewritten whenever the
// children change (so a script's own pushes onto it are lost at the next change).

#include <optional>
#include <string>
#include <vector>

#include "movie/avm1/object.h"

namespace tintara::movie::avm1 {

class ArrayObject;
class Vm;

class XmlNode : public Object {
public:
    enum Type { kElement = 1, kText = 3 };

    XmlNode(Object* proto, int type) : Object(proto), type(type) {}

    int type;
    std::optional<Str> name;   // elements; the document has none
    std::optional<Str> value;  // text nodes
    XmlNode* parent = nullptr;
    std::vector<XmlNode*> children;

    // The attributes object, made on first use.
    Object* attributes(Vm& vm);
    void setAttributes(Object* a) { attributes_ = a; }
    // The childNodes array, kept equal to `children`.
    ArrayObject* childNodes(Vm& vm);

    bool isAncestorOf(const XmlNode* n) const;
    // Tree edits; each keeps the parents' childNodes arrays current.
    void append(Vm& vm, XmlNode* child);
    void insertBefore(Vm& vm, XmlNode* child, XmlNode* before);
    void detach(Vm& vm);
    void removeAllChildren(Vm& vm);

    void trace(Tracer& t) override;
    std::size_t byteSize() const override;

private:
    void syncChildNodes(Vm& vm);

    Object* attributes_ = nullptr;
    ArrayObject* childNodes_ = nullptr;
};

// The node behind a value, or null.
XmlNode* asXmlNode(const Value& v);
// XMLNode.prototype as it is now (a script may replace it; new nodes take the new one).
inline constexpr const char* kXmlNodeConstructorKey = " XMLNode constructor";  // in realm.protos
Object* xmlNodePrototype(Vm& vm);
// A new node with XMLNode.prototype.
XmlNode* makeXmlNode(Vm& vm, int type, const std::optional<Str>& nameOrValue);

// Markup of a node and its descendants (XMLNode.prototype.toString).
std::string xmlMarkup(Vm& vm, XmlNode* node);
// Text with & < > " ' turned into entities.
std::string xmlEscape(std::string_view text);

// Parsing (xml_parser.cpp). The document's children are replaced by what
// `text` holds; the declaration and doctype found are reported. Returns the
// reference player's status code: 0, or a negative error (parsing stops there,
// keeping what was read).
struct XmlParseResult {
    int status = 0;
    std::optional<std::string> xmlDecl, docTypeDecl;
};
XmlParseResult parseXmlInto(Vm& vm, XmlNode* document, std::string_view text, bool ignoreWhite);
// Text with the five named entities and numeric references decoded; others are kept.
std::string xmlUnescape(std::string_view text);

}  // namespace tintara::movie::avm1
