// XML and XMLNode through the interpreter: documents parsed from text, edited by
// script, written back with toString, each checked against what the reference
// player prints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../vm_fixture.h"

namespace tintara::movie::avm1::test {
namespace {

using swf::Assembler;

// A small script language for these cases, one statement per line:
//   doc = <xml text>          x = new XML(text)
//   name = path               name = the value a dotted path reads (a.b.0.c: childNodes[0])
//   trace path                trace(value)
//   call path.method args...  path.method(args), each arg a path or a 'quoted' string
//   tracecall path.method args...   trace(path.method(args))
//   let name path.method args...    name = path.method(args)
//   path.member := arg        path.member = arg
// Paths start at a variable; parts are member names.
class XmlScript {
public:
    explicit XmlScript(Assembler& a) : a_(a) {}

    // Emits the bytecode for one statement; nothing runs until the test hands the assembler to the
    // fixture. The keywords are matched before the assignment forms, so a variable called trace,
    // call, let or tracecall cannot be assigned here. A line that fits no form emits nothing.
    void line(const std::string& text) {
        auto sp = text.find(' ');
        std::string head = text.substr(0, sp), rest = sp == std::string::npos ? "" : text.substr(sp + 1);
        if (head == "trace") {
            path(rest);
            a_.Trace();
        } else if (head == "call") {
            callExpr(rest);
            a_.Pop();
        } else if (head == "let") {  // let name path.method args...: name = the call's result
            auto sp2 = rest.find(' ');
            a_.Push(rest.substr(0, sp2));
            callExpr(rest.substr(sp2 + 1));
            a_.SetVariable();
        } else if (head == "tracecall") {
            callExpr(rest);
            a_.Trace();
        } else if (rest.rfind("= <", 0) == 0 || rest.rfind("= new ", 0) == 0) {
            // Both of these forms also begin with an equals sign and a space, so they have to be
            // tested before the plain path assignment below.
            bool isNew = rest.rfind("= new ", 0) == 0;
            a_.Push(head);
            if (isNew) {
                std::string cls = rest.substr(6);
                a_.Push(0).Push(cls).NewObject();
            } else {
                // Dropping two characters leaves the markup from its first bracket to the end of
                // the line, spaces included. The 1 is the argument count.
                a_.Push(rest.substr(2)).Push(1).Push("XML").NewObject();
            }
            a_.SetVariable();
        } else if (rest.rfind("= ", 0) == 0) {
            a_.Push(head);
            path(rest.substr(2));
            a_.SetVariable();
        } else if (rest.rfind(":= ", 0) == 0) {  // member assignment: a.b := 'text'
            // Splits at the last dot: x.0.nodeName becomes the object path x.0 and the member
            // nodeName.
            auto dot = head.rfind('.');
            path(head.substr(0, dot));
            a_.Push(head.substr(dot + 1));
            // The whole remainder is one argument, so a quoted text may contain spaces.
            arg(rest.substr(3));
            a_.SetMember();
        }
    }

private:
    // Leaves the value of a dotted path on the stack. The first part is read as a variable, and
    // each later part replaces the object on top by one of its members. x.0.attributes.l reads x,
    // then childNodes, item 0, attributes and l.
    void path(const std::string& p) {
        std::size_t start = 0;
        bool first = true;
        while (start <= p.size()) {
            auto dot = p.find('.', start);
            std::string part = p.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (first) {
                a_.Push(part).GetVariable();
                first = false;
            } else if (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
                // Only the first character was tested, so a member whose name starts with a digit
                // cannot be reached by a path.
                a_.Push("childNodes").GetMember().Push(std::stoi(part)).GetMember();
            } else {
                a_.Push(part).GetMember();
            }
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
    }
    // The forms are tried in order and whatever is left is read as a path, so true, false, null
    // and undef cannot name variables here. Numbers are whole ones, since stoi stops at a decimal
    // point.
    void arg(const std::string& s) {
        if (s.size() >= 2 && s.front() == '\'') {
            a_.Push(s.substr(1, s.size() - 2));
        } else if (!s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) {
            a_.Push(std::stoi(s));
        } else if (s == "true" || s == "false") {
            a_.Push(s == "true");
        } else if (s == "null") {
            a_.Push(swf::PushValue(swf::PushNull{}));
        } else if (s == "undef") {
            a_.Push(swf::PushValue(swf::PushUndefined{}));
        } else {
            path(s);
        }
    }
    // Splits the text at spaces, keeping a quoted argument whole, then emits the call. For
    // r.insertBefore y.0 r.0 the code pushes r.0, y.0, the count 2 and r, and calls insertBefore
    // on it.
    void callExpr(const std::string& text) {
        std::vector<std::string> parts;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == ' ') {
                ++i;
                continue;
            }
            // A quoted part ends just past its closing quote. If there is none, npos + 1 wraps to
            // 0, and the next line takes the rest of the text instead.
            std::size_t e = text[i] == '\'' ? text.find('\'', i + 1) + 1 : text.find(' ', i);
            if (e == std::string::npos || e == 0) e = text.size();
            parts.push_back(text.substr(i, e - i));
            i = e;
        }
        std::string target = parts[0];
        auto dot = target.rfind('.');
        // Stopping at 1 leaves out the target; with no arguments k starts at 0 and the loop is
        // skipped.
        for (std::size_t k = parts.size() - 1; k >= 1; --k) arg(parts[k]);
        a_.Push(int(parts.size() - 1));
        path(target.substr(0, dot));
        a_.Push(target.substr(dot + 1)).CallMethod();
    }

    // Held by reference, so code added directly to the same assembler and lines added here form
    // one script in the order written.
    Assembler& a_;
};

struct Case {
    const char* what;
    std::vector<std::string> script;
    const char* expected;  // trace lines, each ended by "\n"
};

class XmlCases : public ::testing::TestWithParam<Case> {};

TEST_P(XmlCases, TracesAsTheReferencePlayer) {
    const Case& c = GetParam();
    VmFixture f(7);
    Assembler a;
    XmlScript s(a);
    for (const auto& l : c.script) s.line(l);
    EXPECT_EQ(f.run(a), c.expected) << c.what;
}

// x is the document, which reports nodeType 1 like an element but a null nodeName; x.0 is its
// first child. Tracing a node prints its markup, and an empty element comes back in the short
// self-closing form however it was written.
const Case kParseCases[] = {
    {"document node", {"x = <a/>", "trace x.nodeType", "trace x.nodeName", "trace x.nodeValue"}, "1\nnull\nnull\n"},
    {"element and text", {"x = <a>hi</a>", "trace x.0.nodeName", "trace x.0.0.nodeType", "trace x.0.0.nodeValue"},
     "a\n3\nhi\n"},
    {"round trip with empty elements",
     {"x = <a k=\"v\"><b></b>t</a>", "trace x"}, "<a k=\"v\"><b />t</a>\n"},
    {"entities decode; unknown ones stay",
     {"x = <d l=\"&lt;&#39;\">A &amp; &thing; &#x41;</d>", "trace x.0.0.nodeValue", "trace x.0.attributes.l"},
     "A & &thing; A\n<'\n"},
    {"text escapes on output", {"x = <d>&quot;q&apos;</d>", "trace x"}, "<d>&quot;q&apos;</d>\n"},
    {"comments are dropped, CDATA is text", {"x = <a><!-- c --><![CDATA[<b>]]></a>", "trace x.0.0.nodeValue"},
     "<b>\n"},
    {"declaration and doctype kept as text",
     {"x = <?xml version='1.0' ?><!DOCTYPE d><d/>", "trace x.xmlDecl", "trace x.docTypeDecl", "trace x"},
     "<?xml version='1.0' ?>\n<!DOCTYPE d>\n<?xml version='1.0' ?><!DOCTYPE d><d />\n"},
    {"no declaration: undefined", {"x = <d/>", "trace x.xmlDecl", "trace x.status"}, "undefined\n0\n"},
    {"prefix and local name", {"x = <ns:tag xmlns:ns=\"u\"/>", "trace x.0.prefix", "trace x.0.localName",
                               "trace x.0.namespaceURI"},
     "ns\ntag\nu\n"},
    {"attributes enumerate in document order", {"x = <t b=\"1\" a=\"2\"/>", "trace x"}, "<t b=\"1\" a=\"2\" />\n"},
};
INSTANTIATE_TEST_SUITE_P(Parse, XmlCases, ::testing::ValuesIn(kParseCases));

// Each document breaks off or mismatches in one way, and the code is read from status, which is 0
// for the well-formed document in the table above. In the attribute case the quote opened before c
// is not closed, so the rest of the text falls inside the value.
const Case kStatusCases[] = {
    {"unterminated CDATA", {"x = <a><![CDATA[x</a>", "trace x.status"}, "-2\n"},
    {"unterminated declaration", {"x = <?xml ", "trace x.status"}, "-3\n"},
    {"unterminated doctype", {"x = <!DOCTYPE a", "trace x.status"}, "-4\n"},
    {"unterminated comment", {"x = <a><!-- </a>", "trace x.status"}, "-5\n"},
    {"malformed element", {"x = <a", "trace x.status"}, "-6\n"},
    {"unterminated attribute", {"x = <a b=\"c></a>", "trace x.status"}, "-8\n"},
    {"start tag without end", {"x = <a><b></b>", "trace x.status"}, "-9\n"},
    {"end tag without start", {"x = <a></b>", "trace x.status"}, "-10\n"},
};
INSTANTIATE_TEST_SUITE_P(Status, XmlCases, ::testing::ValuesIn(kStatusCases));

// Nodes that move are often held in variables first, since a path such as x.0.0 names a position
// and finds another node after a removal. A move takes the node out of its old parent, which is
// why the insertBefore case prints an empty line for y. Inserting a node under the parent it
// already has changes nothing, so the first case removes a before appending it. What a script
// pushes onto childNodes lasts only until the tree changes.
const Case kEditCases[] = {
    {"removeNode then appendChild moves to the end",
     {"x = <r><a/><b/></r>", "a = x.0.0", "call a.removeNode", "trace a.parentNode", "call x.0.appendChild a", "trace x"},
     "null\n<r><b /><a /></r>\n"},
    {"appendChild takes a node from another parent",
     {"x = <a><b/></a>", "y = <c/>", "b = x.0.0", "call y.0.appendChild b", "trace x", "trace y"},
     "<a />\n<c><b /></c>\n"},
    {"a node cannot go into its own descendant",
     {"x = <a><b/></a>", "a = x.0", "call a.0.appendChild a", "trace x"}, "<a><b /></a>\n"},
    {"insertBefore", {"x = <r><a/></r>", "y = <b/>", "r = x.0", "call r.insertBefore y.0 r.0", "trace x", "trace y"},
     "<r><b /><a /></r>\n\n"},
    {"a child does not move among its siblings",
     {"x = <r><a/><b/></r>", "r = x.0", "call r.insertBefore r.1 r.0", "call r.appendChild r.0", "trace x"},
     "<r><a /><b /></r>\n"},
    {"insertBefore a node that is not a child does nothing",
     {"x = <r><a/></r>", "y = <z/>", "call x.0.insertBefore y.0 y.0", "trace x"}, "<r><a /></r>\n"},
    {"childNodes follows the tree, dropping script pushes",
     {"x = <l><a/></l>", "c = x.0.childNodes", "call c.push 'junk'", "trace c", "let e x.createElement 'e'",
      "call x.0.appendChild e", "trace c"},
     "<a />,junk\n<a />,<e />\n"},
    {"siblings and parent",
     {"x = <r><a/><b/></r>", "trace x.0.0.nextSibling", "trace x.0.1.previousSibling", "trace x.0.0.previousSibling",
      "trace x.0.parentNode.nodeName"},
     "<b />\n<a />\nnull\nnull\n"},
    {"nodeName set on the document wraps it",
     {"x = <a/>", "x.nodeName := 'w'", "x.nodeName := undef", "trace x", "x.0.nodeName := null", "trace x.0.nodeName"},
     "<w><a /></w>\nnull\n"},
    {"createElement and createTextNode",
     {"x = new XML", "let e x.createElement 'e'", "trace e.nodeType", "tracecall x.createTextNode 'a<b'",
      "trace e.parentNode"},
     "1\na&lt;b\nnull\n"},
    {"cloneNode copies attributes, not expandos; deep copies children",
     {"x = <a k=\"v\"><b/></a>", "a = x.0", "a.extra := 'e'", "let s a.cloneNode", "trace s", "trace s.extra",
      "tracecall a.cloneNode true", "trace s.parentNode"},
     "<a k=\"v\" />\nundefined\n<a k=\"v\"><b /></a>\nnull\n"},
    {"hasChildNodes", {"x = <a><b/></a>", "tracecall x.0.hasChildNodes", "tracecall x.0.0.hasChildNodes"},
     "true\nfalse\n"},
    {"ignoreWhite drops blank text only",
     {"x = new XML", "x.ignoreWhite := true", "call x.parseXML '<a> <b/> t </a>'", "trace x"},
     "<a><b /> t </a>\n"},
};
INSTANTIATE_TEST_SUITE_P(Edit, XmlCases, ::testing::ValuesIn(kEditCases));

TEST(XmlNodeClass, NodesMadeByParsingTakeTheCurrentPrototype) {
    VmFixture f;
    Assembler a;
    // XMLNode.prototype = {hello: "hi"} and its old methods; a parsed node sees the new one.
    a.Push("XMLNode").GetVariable().Push("prototype").Push("hello", "hi", 1).InitObject().SetMember();
    XmlScript s(a);
    s.line("x = <a/>");
    // Reads from x.0, a node made by the parser; x itself comes from the XML constructor.
    s.line("trace x.0.hello");
    EXPECT_EQ(f.run(a), "hi\n");
}

// None of the 5000 tags is closed. Reaching the end of the text that way would give -9, as in the
// status table; the -6 shows that parsing stopped earlier, at a limit.
TEST(XmlNodeClass, DeepDocumentsStayWithinLimits) {
    VmFixture f;
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "<a>";
    Assembler a;
    a.Push("x", text, 1).Push("XML").NewObject().SetVariable();
    a.Push("x").GetVariable().Push("status").GetMember().Trace();
    // The part of the tree built before the stop must still turn into text, so the length of that
    // text is compared with 0.
    a.Push(0, "x").GetVariable().Push("toString").CallMethod().Push("length").GetMember().Push(0).Greater().Trace();
    EXPECT_EQ(f.run(a), "-6\ntrue\n");
}

}  // namespace
}  // namespace tintara::movie::avm1::test
