// The reference player's lenient XML reader: no validation, unknown entities kept
// as written, comments dropped, the first declaration and doctype kept as text.
// Status codes: -2 CDATA, -3 declaration, -4 doctype, -5 comment not terminated,
// -6 malformed element, -8 attribute value not terminated, -9 start tag without
// end tag, -10 end tag without start tag.

#include <cctype>

#include "movie/avm1/builtins/utf16_text.h"
#include "movie/avm1/builtins/xml_node.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr int kMaxParseDepth = 2048;  // see kMaxMarkupDepth

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool allSpace(std::string_view s) {
    for (char c : s)
        if (!isSpace(c)) return false;
    return true;
}

// A numeric reference body ("#39", "#x27"); nullopt when it is none.
std::optional<std::uint32_t> numericReference(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    // Eight digits at most keep the sum inside 32 bits: FFFFFFFF just fits, and eight decimal
    // digits stay under a hundred million. "#x" alone fails here too, having no digits.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * (hex ? 16 : 10) + std::uint32_t(d);
    }
    // Zero and anything past the last Unicode code point are refused, so the caller leaves "&#0;"
    // as written.
    if (v == 0 || v > 0x10FFFF) return std::nullopt;
    return v;
}

// Reads the text in one forward pass. pos_ moves on, open_ holds the chain of elements still
// waiting for their end tags, and the first non-zero status ends the loop in run. Nodes are
// attached to the tree as soon as they are read, so whatever came before an error stays in the
// document.
class Parser {
public:
    Parser(Vm& vm, XmlNode* doc, std::string_view text, bool ignoreWhite)
        : vm_(vm), text_(text), ignoreWhite_(ignoreWhite) {
        // The document sits at the bottom of the stack and is not popped, so open_.back() is valid
        // throughout.
        open_.push_back(doc);
    }

    XmlParseResult run() {
        while (pos_ < text_.size() && result_.status == 0) {
            vm_.chargeAction();
            if (text_[pos_] == '<')
                markup();
            else
                textNode();
        }
        // More than the document left open means a missing end tag: if a and b are opened and only
        // b is closed, a is still on the stack and the result is -9. An earlier error keeps its
        // own code.
        if (result_.status == 0 && open_.size() > 1) result_.status = -9;
        return result_;
    }

private:
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    // The text from pos_ up to and including `end`; nullopt (and pos_ at the end) when absent.
    std::optional<std::string_view> through(std::string_view end) {
        std::size_t e = text_.find(end, pos_);
        if (e == std::string_view::npos) {
            pos_ = text_.size();
            return std::nullopt;
        }
        std::string_view s = text_.substr(pos_, e + end.size() - pos_);
        pos_ = e + end.size();
        return s;
    }

    void textNode() {
        std::size_t e = text_.find('<', pos_);
        if (e == std::string_view::npos) e = text_.size();
        std::string_view raw = text_.substr(pos_, e - pos_);
        pos_ = e;
        // The test runs on the raw source, so "&#32;" is kept as a text node even though it
        // decodes to a single space.
        if (ignoreWhite_ && allSpace(raw)) return;
        addNode(XmlNode::kText, vm_.makeString(xmlUnescape(raw)));
    }

    void markup() {
        // Order matters: comments and CDATA sections also begin with the two characters of the
        // doctype branch, so they are tried first; that branch would cut them at the first '>'.
        if (startsWith("<!--")) {
            if (!through("-->")) result_.status = -5;
        } else if (startsWith("<![CDATA[")) {
            auto s = through("]]>");
            if (!s) {
                result_.status = -2;
                return;
            }
            // Nine characters of opener and three of terminator come off: with the content "a<b"
            // the match has 15 characters, which leaves 3. The content is not unescaped.
            addNode(XmlNode::kText, vm_.makeString(std::string(s->substr(9, s->size() - 12))));
        } else if (startsWith("<?")) {
            auto s = through("?>");
            if (!s) {
                result_.status = -3;
                return;
            }
            if (!result_.xmlDecl) result_.xmlDecl = std::string(*s);
        } else if (startsWith("<!")) {
            auto s = through(">");
            if (!s) {
                result_.status = -4;
                return;
            }
            if (!result_.docTypeDecl) result_.docTypeDecl = std::string(*s);
        } else if (startsWith("</")) {
            endTag();
        } else {
            startTag();
        }
    }

    std::string_view name() {
        std::size_t b = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '>' && text_[pos_] != '/' &&
               text_[pos_] != '=')
            ++pos_;
        return text_.substr(b, pos_ - b);
    }

    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
    }

    void endTag() {
        pos_ += 2;
        std::string_view n = name();
        skipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '>') {
            result_.status = -6;
            return;
        }
        ++pos_;
        XmlNode* top = open_.back();
        // At the document level nothing is open to close. Otherwise the name must equal that of
        // the innermost open element exactly, so closing a while b is still open inside it stops
        // with -10.
        if (open_.size() == 1 || !top->name || top->name->view() != n) {
            result_.status = -10;
            return;
        }
        open_.pop_back();
    }

    void startTag() {
        ++pos_;
        std::string_view n = name();
        if (n.empty()) {
            result_.status = -6;
            return;
        }
        // Collected before the element is made, so a malformed tag adds nothing to the tree. Names
        // are views into the source; values own their decoded text.
        std::vector<std::pair<std::string_view, std::string>> attrs;
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size()) {
                result_.status = -6;
                return;
            }
            char c = text_[pos_];
            // A slash ends the tag only right before '>'; any other slash found here makes name()
            // return empty, which gives -6.
            if (c == '>' || (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>')) break;
            std::string_view an = name();
            skipSpace();
            if (an.empty() || pos_ >= text_.size() || text_[pos_] != '=') {
                result_.status = -6;
                return;
            }
            ++pos_;
            skipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
                result_.status = -6;
                return;
            }
            char quote = text_[pos_++];
            std::size_t e = text_.find(quote, pos_);
            if (e == std::string_view::npos) {
                result_.status = -8;
                return;
            }
            attrs.emplace_back(an, xmlUnescape(text_.substr(pos_, e - pos_)));
            pos_ = e + 1;
        }
        bool empty = text_[pos_] == '/';
        pos_ += empty ? 2 : 1;
        XmlNode* el = addNode(XmlNode::kElement, vm_.makeString(std::string(n)));
        Object* a = el->attributes(vm_);
        // Stored last first, so that for..in (which lists the newest first) gives document
        // order, as the reference player's attributes enumerate.
        for (auto it = attrs.rbegin(); it != attrs.rend(); ++it) {
            // For x="1" x="2" the 2 goes in first and the 1 is then skipped, so the last duplicate
            // wins.
            if (!vm_.has(a, it->first)) a->define(vm_.makeString(std::string(it->first)), Value(vm_.makeString(it->second)));
        }
        if (!empty) {
            // The stack counts the document too, so 2048 elements may be open at once. One more is
            // still added to the tree before the parse stops with -6.
            if (open_.size() > kMaxParseDepth) {
                result_.status = -6;
                return;
            }
            open_.push_back(el);
        }
    }

    XmlNode* addNode(int type, Str s) {
        XmlNode* n = makeXmlNode(vm_, type, s);
        open_.back()->append(vm_, n);
        return n;
    }

    Vm& vm_;
    std::string_view text_;
    bool ignoreWhite_;
    std::size_t pos_ = 0;
    std::vector<XmlNode*> open_;
    XmlParseResult result_;
};

}  // namespace

std::string xmlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t semi = text.find(';', i + 1);
        // An entity name has no spaces and no other '&'; anything else is plain text.
        std::string_view body = semi == std::string_view::npos ? std::string_view() : text.substr(i + 1, semi - i - 1);
        // The longest reference accepted, "#x" and eight digits, has ten characters. On a mismatch
        // just the '&' is copied and scanning resumes right after it, so "&&amp;" gives "&&".
        if (body.empty() || body.size() > 10 || body.find_first_of("& \t\r\n<") != std::string_view::npos) {
            out += '&';
            continue;
        }
        const char* named = body == "amp" ? "&" : body == "lt" ? "<" : body == "gt" ? ">" : body == "quot" ? "\""
                            : body == "apos" ? "'" : nullptr;
        if (named) {
            out += named;
        } else if (auto cp = numericReference(body)) {
            appendUtf8(out, *cp);
        } else {
            out.append(text.substr(i, semi - i + 1));
        }
        // Jumps past the semicolon, so decoded text is not read again: "&amp;lt;" becomes "&lt;"
        // and goes no further.
        i = semi;
    }
    return out;
}

XmlParseResult parseXmlInto(Vm& vm, XmlNode* document, std::string_view text, bool ignoreWhite) {
    // Cleared before reading, so a parse that fails at once leaves the document empty.
    document->removeAllChildren(vm);
    return Parser(vm, document, text, ignoreWhite).run();
}

}  // namespace tintara::movie::avm1
