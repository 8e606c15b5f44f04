/*
 * Converts a field's HTML into formatted text and writes formatted text back as HTML. For reading,
 * parseHtml cuts the input at '<' and '>' and hands text and parsed tags in order to an
 * HtmlReader, whose stack of open tags holds a complete format per level; the top one formats the
 * next text. For writing, toHtml splits the format runs at '\r' into paragraphs, and
 * writeParagraph emits each with nested FONT levels. In both directions a paragraph takes its
 * alignment, bullet and margins from its first piece of text.
 */
#include "movie/display/html_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "movie/avm1/builtins/utf16_text.h"

namespace tintara::movie::display {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of UTF-8 text can be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

struct Tag {
    std::string name;  // lower case, without '/'
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case

    // With duplicate attributes the first one wins. The pointer refers into this tag and is valid
    // as long as its list is unchanged; null means the attribute is absent, while one written
    // without a value gives an empty string.
    const std::string* attribute(std::string_view n) const {
        for (const auto& [k, v] : attributes)
            if (k == n) return &v;
        return nullptr;
    }
};

// Parses what stands between '<' and '>', in one pass with i as the cursor. The body font
// SIZE="12" color=#FF0000 gives the name "font" and the attributes size "12" and color "#FF0000":
// names are lowered, values keep their case.
Tag parseTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t start = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
    tag.name = lower(body.substr(start, i - start));
    while (i < body.size()) {
        skipSpace();
        start = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string name = lower(body.substr(start, i - start));
        skipSpace();
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                start = i;
                while (i < body.size() && body[i] != q) ++i;
                // A quoted value may contain blanks and the other kind of quote; without a closing
                // quote it runs to the end of the body.
                value = std::string(body.substr(start, i - start));
                if (i < body.size()) ++i;
            } else {
                start = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = std::string(body.substr(start, i - start));
            }
        }
        // The slash of a self-closing tag such as "br /" arrives here as a name of its own and is
        // dropped.
        if (!name.empty() && name != "/") tag.attributes.emplace_back(std::move(name), std::move(value));
        if (start == i && i < body.size()) ++i;  // no progress: skip a stray character
    }
    return tag;
}

// "&lt;" and friends; anything else stays as written.
std::size_t decodeEntity(std::string_view s, std::size_t i, std::string& out) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    for (const auto& [name, value] : kEntities) {
        std::string_view n(name);
        // The match is case-sensitive and includes the semicolon. For an unknown entity just the
        // '&' is consumed, and the caller reads the rest as ordinary characters.
        if (s.substr(i, n.size()) == n) {
            out += value;
            return i + n.size();
        }
    }
    out += '&';
    return i + 1;
}

// Reads the leading number and ignores what follows, so "12px" gives 12. Text without a number,
// infinities and NaN give nothing, and callers then keep the value they had.
std::optional<double> number(const std::string& s) {
    const char* b = s.c_str();
    char* e = nullptr;
    double d = std::strtod(b, &e);
    if (e == b || !std::isfinite(d)) return std::nullopt;
    return d;
}

// "#" then (after blanks) hex digits up to the first other character; the last six count.
std::optional<std::uint32_t> htmlColor(const std::string& s) {
    if (s.empty() || s[0] != '#') return std::nullopt;
    std::size_t i = 1;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::uint32_t v = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        int c = std::tolower(static_cast<unsigned char>(s[i]));
        int d = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) break;
        // Masking at each step drops the oldest digits: "#12345678" ends as 0x345678. Short forms
        // are not widened, so "#F00" is 0x000F00.
        v = ((v << 4) | std::uint32_t(d)) & 0xFFFFFFu;
        any = true;
    }
    return any ? std::optional<std::uint32_t>(v) : std::nullopt;
}

void applyFontTag(const Tag& tag, bool spacing, TextFormat& f) {
    if (const std::string* v = tag.attribute("face")) f.font = *v;
    if (const std::string* v = tag.attribute("size")) {
        std::string s = *v;
        // A sign makes the size relative to the inherited one: "+2" on 12 gives 14, and "-20" on
        // 12 is held at 0. Fractions are cut off before adding.
        bool relative = !s.empty() && (s[0] == '+' || s[0] == '-');
        if (auto d = number(s)) {
            double size = relative ? f.size.value_or(12) + std::trunc(*d) : std::trunc(*d);
            f.size = std::max(0.0, size);
        }
    }
    if (const std::string* v = tag.attribute("color")) {
        if (auto c = htmlColor(*v)) f.color = *c;
    }
    if (!spacing) return;  // letter spacing and kerning came with version 8
    if (const std::string* v = tag.attribute("letterspacing")) {
        if (auto d = number(*v)) f.letterSpacing = *d;
    }
    if (const std::string* v = tag.attribute("kerning")) {
        if (auto d = number(*v)) f.kerning = *d != 0;
    }
}

void applyTextFormatTag(const Tag& tag, TextFormat& f) {
    // Sets a member from an attribute, cut to a whole number; a missing or unreadable attribute
    // leaves the inherited value.
    auto whole = [&](const char* name, std::optional<double>& out) {
        if (const std::string* v = tag.attribute(name)) {
            if (auto d = number(*v)) out = std::trunc(*d);
        }
    };
    whole("leftmargin", f.leftMargin);
    whole("rightmargin", f.rightMargin);
    whole("indent", f.indent);
    whole("blockindent", f.blockIndent);
    whole("leading", f.leading);
    if (const std::string* v = tag.attribute("tabstops")) {
        std::vector<double> stops;
        std::size_t i = 0;
        // The bound includes the end position, so an empty last item is looked at too and yields
        // no stop. "10,20.5,x" gives 10 and 20. The count is capped at 1000.
        while (i <= v->size() && stops.size() < 1000) {
            std::size_t j = v->find(',', i);
            if (j == std::string::npos) j = v->size();
            if (auto d = number(v->substr(i, j - i))) stops.push_back(std::trunc(*d));
            i = j + 1;
        }
        // Assigned even when no item could be read, so such a list replaces the inherited stops
        // with none.
        f.tabStops = stops;
    }
}

// Open tags deeper than this are ignored (a movie's text may nest without end).
constexpr std::size_t kMaxNesting = 256;

// Feeds one HTML string into a RichText it borrows, which must outlive it. An opening tag copies
// the current format, changes the copy and pushes it; a closing tag pops back to the format
// outside, so nothing has to be undone member by member.
class HtmlReader {
public:
    HtmlReader(const TextFormat& base, const HtmlReading& how, RichText& out)
        // Version 6 breaks paragraphs at p, li and br in any field.
        : multiline_(how.multiline || how.swfVersion < 7), modern_(how.swfVersion >= 8), out_(out) {
        // The bottom entry holds the base format. close() stops above it, so current() has an
        // entry to return at any time.
        stack_.push_back({"", base, false});
    }

    void text(std::string_view utf8) {
        // Older players drop the text between two tags when it is only blanks and line ends.
        if (!modern_ && std::all_of(utf8.begin(), utf8.end(), [](char c) {
                return c == ' ' || c == '\n' || c == '\r' || c == '\t';
            }))
            return;
        std::string chunk;
        for (std::size_t i = 0; i < utf8.size();) {
            char c = utf8[i];
            if (c == '&') {
                i = decodeEntity(utf8, i, chunk);
            } else if (c == '\n' || c == '\r') {
                // The pending text goes out first, so that it lands before the paragraph end. Line
                // ends in the text break the paragraph whatever multiline_ says.
                flush(chunk);
                add(u"\r", current());
                ++i;
            } else {
                chunk += c;
                ++i;
            }
        }
        flush(chunk);
    }

    void tag(const Tag& t) {
        if (t.closing) {
            close(t.name);
            return;
        }
        if (t.name == "br") {
            if (multiline_) add(u"\r", current());  // a line break in the format at hand
            return;
        }
        if (stack_.size() >= kMaxNesting) return;  // deeper tags are ignored, their text kept
        // Works on a copy, so attributes the tag does not mention stay inherited from the
        // enclosing level.
        TextFormat f = current();
        if (t.name == "b") f.bold = true;
        else if (t.name == "i") f.italic = true;
        else if (t.name == "u") f.underline = true;
        else if (t.name == "font") applyFontTag(t, modern_, f);
        else if (t.name == "a") {
            if (const std::string* v = t.attribute("href")) f.url = *v;
            if (const std::string* v = t.attribute("target")) f.target = *v;
        } else if (t.name == "textformat") {
            applyTextFormatTag(t, f);
        } else if (t.name == "p" || t.name == "li") {
            // A list item starts a paragraph of its own; a p only sets the one it is in.
            if (t.name == "li" && multiline_ && !atParagraphStart()) closeParagraph();
            if (t.name == "li") f.bullet = true;
            if (const std::string* v = t.attribute("align")) {
                std::string a = lower(*v);
                // Any other alignment is ignored and the inherited one stays.
                if (a == "left" || a == "right" || a == "center" || a == "justify") f.align = a;
            }
        } else if (t.name != "span") {
            return;  // unknown tags are ignored, their text kept
        }
        stack_.push_back({t.name, f, false});
        // Kept after the tag is closed, because closeParagraph() needs it: in <p><font
        // size="20">a</font></p> the paragraph end still gets size 20.
        if (t.name == "font" || t.name == "textformat") lastFont_ = f;
    }

private:
    struct Open {
        std::string name;
        TextFormat format;
        bool innerEnded = false;  // a p or li inside it has ended
    };

    const TextFormat& current() const { return stack_.back().format; }

    void flush(std::string& chunk) {
        if (chunk.empty()) return;
        add(avm1::toUtf16(chunk), current());
        chunk.clear();
    }

    // The first test also guards back(), which must not be called on empty text. Text already in
    // out_ before reading began does not count as part of the first paragraph.
    bool atParagraphStart() const { return out_.size() == start_ || out_.text().back() == u'\r'; }

    // A paragraph keeps the attributes (alignment, bullet, margins...) of its first text.
    void add(std::u16string_view s, const TextFormat& f) {
        // The first text of a paragraph, which may be just its '\r', fixes paragraph_. Later text
        // has those attributes laid over its own format, so an align that arrives in the middle of
        // a paragraph does not change it.
        if (atParagraphStart()) {
            paragraph_ = f.paragraphPart();
            out_.append(s, f);
            return;
        }
        TextFormat g = f;
        g.mergeFrom(paragraph_);
        out_.append(s, g);
    }

    // The end of a p or li has the characters of the last font tag opened (or, before any,
    // those of the paragraph's last character).
    void closeParagraph() {
        TextFormat f = current();
        if (!atParagraphStart()) f = out_.formatAt(out_.size() - 1, f);
        if (lastFont_) {
            TextFormat chars = lastFont_->characterPart();
            // The paragraph attributes stay those found above; just the character attributes come
            // from the last font tag.
            f = f.paragraphPart();
            f.mergeFrom(chars);
        }
        add(u"\r", f);
    }

    void close(const std::string& name) {
        // Searches from the innermost tag outwards and stops above the base entry; a closing tag
        // without a match does nothing.
        for (std::size_t i = stack_.size(); i-- > 1;) {
            if (stack_[i].name != name) continue;
            const bool paragraph = name == "p" || name == "li";
            // A p holding a paragraph that already ended adds no end of its own.
            if (paragraph && multiline_ && !(name == "p" && stack_[i].innerEnded)) closeParagraph();
            // Drops the matched tag and everything still open inside it: after <b><i>x</b> both
            // bold and italic are off. This has to follow closeParagraph(), which reads the format
            // of the innermost open tag.
            stack_.resize(i);
            if (paragraph) {
                // Tells the nearest enclosing p or li that a paragraph ended inside it. In a
                // multiline field <p><li>a</li></p> therefore gives "a\r", with one end and not
                // two.
                for (std::size_t k = stack_.size(); k-- > 1;) {
                    if (stack_[k].name == "p" || stack_[k].name == "li") {
                        stack_[k].innerEnded = true;
                        break;
                    }
                }
            }
            return;
        }
    }

    bool multiline_;
    bool modern_;
    RichText& out_;
    // Initialised from out_, which must stay declared before it, since members are initialised in
    // order of declaration.
    std::size_t start_ = out_.size();
    std::vector<Open> stack_;
    std::optional<TextFormat> lastFont_;  // the last font or textformat tag opened
    TextFormat paragraph_;                // the paragraph attributes of the paragraph being read
};

// Whole numbers are written without a point or exponent (12 gives "12"); others get up to six
// significant digits, so 12.5 gives "12.5".
std::string formatNumber(double d) {
    char buf[64];
    if (d == std::trunc(d) && std::fabs(d) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", d);
    else std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

std::string escape(std::u16string_view s) {
    std::string out;
    // Going byte by byte is sound in UTF-8: the five escaped characters are ASCII, and such bytes
    // do not occur inside a multibyte sequence.
    for (char ch : avm1::fromUtf16(s)) {
        switch (ch) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The FONT attributes of `f` that differ from `than` (all of them without `than`).
std::string fontAttributes(const TextFormat& f, const TextFormat* than) {
    std::string a;
    auto differs = [&](auto member) { return !than || f.*member != than->*member; };
    if (differs(&TextFormat::font)) a += " FACE=\"" + f.font.value_or("") + "\"";
    if (differs(&TextFormat::size)) a += " SIZE=\"" + formatNumber(f.size.value_or(12)) + "\"";
    if (differs(&TextFormat::color)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%06X", f.color.value_or(0) & 0xFFFFFFu);
        a += std::string(" COLOR=\"") + buf + "\"";
    }
    if (differs(&TextFormat::letterSpacing)) a += " LETTERSPACING=\"" + formatNumber(f.letterSpacing.value_or(0)) + "\"";
    if (differs(&TextFormat::kerning)) a += std::string(" KERNING=\"") + (f.kerning.value_or(false) ? "1" : "0") + "\"";
    return a;
}

// Compares the same five members that fontAttributes() writes. The two must be kept in step: a
// member known to just one of them would be lost on output or would open FONT tags that say
// nothing.
bool sameFont(const TextFormat& a, const TextFormat& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.letterSpacing == b.letterSpacing &&
           a.kerning == b.kerning;
}

std::string textFormatAttributes(const TextFormat& f) {
    std::string a;
    auto add = [&](const char* name, const std::optional<double>& v) {
        // Unset and zero are both left out, so a paragraph without any such setting gets no
        // TEXTFORMAT tag.
        if (v && *v != 0) a += std::string(" ") + name + "=\"" + formatNumber(*v) + "\"";
    };
    add("LEFTMARGIN", f.leftMargin);
    add("RIGHTMARGIN", f.rightMargin);
    add("INDENT", f.indent);
    add("BLOCKINDENT", f.blockIndent);
    add("LEADING", f.leading);
    if (f.tabStops && !f.tabStops->empty()) {
        a += " TABSTOPS=\"";
        for (std::size_t i = 0; i < f.tabStops->size(); ++i) a += (i ? "," : "") + formatNumber((*f.tabStops)[i]);
        a += "\"";
    }
    return a;
}

constexpr std::size_t kMaxFontLevels = 64;

// A stretch of one paragraph in one format. Both members point into the RichText being written,
// which must not change meanwhile.
struct Piece {
    std::u16string_view text;
    const TextFormat* format;
};

// Needs at least one piece, since the first supplies the paragraph's attributes; its text may be
// empty.
void writeParagraph(const std::vector<Piece>& pieces, std::string& out) {
    const TextFormat& first = *pieces.front().format;
    std::string tf = textFormatAttributes(first);
    if (!tf.empty()) out += "<TEXTFORMAT" + tf + ">";
    const bool bullet = first.bullet.value_or(false);
    out += bullet ? "<LI>" : "<P ALIGN=\"" + upper(first.align.value_or("left")) + "\">";
    // Each FONT level inherits what the levels below it say; a run returns to a level that
    // says exactly its font, or opens one more for what differs.
    std::vector<const TextFormat*> fonts;
    for (const Piece& p : pieces) {
        const TextFormat& f = *p.format;
        // For runs in fonts A, B, A, the first opens a level, the second opens one inside it with
        // just the differences, and the third closes B's level and continues in A's.
        auto match = std::find_if(fonts.begin(), fonts.end(), [&](const TextFormat* o) { return sameFont(*o, f); });
        if (match != fonts.end()) {
            // Closes the levels above the match: with three open and the match at index 0, that is
            // 3 - 0 - 1 = 2.
            for (auto n = fonts.end() - match - 1; n > 0; --n) out += "</FONT>";
            fonts.erase(match + 1, fonts.end());
        } else {
            if (fonts.size() >= kMaxFontLevels) {
                // So many changes of font: start the stack over rather than search an endless one.
                for (std::size_t n = fonts.size(); n > 0; --n) out += "</FONT>";
                fonts.clear();
            }
            out += "<FONT" + fontAttributes(f, fonts.empty() ? nullptr : fonts.back()) + ">";
            fonts.push_back(&f);
        }
        std::string close;
        if (f.url && !f.url->empty()) {
            out += "<A HREF=\"" + *f.url + "\" TARGET=\"" + f.target.value_or("") + "\">";
            // Closing tags are put in front of the earlier ones, so they come out in reverse order
            // of opening: a bold link ends in </B></A>.
            close = "</A>" + close;
        }
        if (f.bold.value_or(false)) {
            out += "<B>";
            close = "</B>" + close;
        }
        if (f.italic.value_or(false)) {
            out += "<I>";
            close = "</I>" + close;
        }
        if (f.underline.value_or(false)) {
            out += "<U>";
            close = "</U>" + close;
        }
        out += escape(p.text) + close;
    }
    for (std::size_t n = fonts.size(); n > 0; --n) out += "</FONT>";
    out += bullet ? "</LI>" : "</P>";
    if (!tf.empty()) out += "</TEXTFORMAT>";
}

}  // namespace

// Appends to `out` without clearing it. Tags still open at the end add nothing, so "<p>a" gives
// "a" with no paragraph end.
void parseHtml(std::string_view html, const TextFormat& base, const HtmlReading& how, RichText& out) {
    HtmlReader reader(base, how, out);
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) lt = html.size();
        if (lt > i) reader.text(html.substr(i, lt - i));
        if (lt >= html.size()) break;
        std::size_t gt = html.find('>', lt);
        if (gt == std::string_view::npos) break;  // an unfinished tag ends the text
        std::string_view body = html.substr(lt + 1, gt - lt - 1);
        if (body.substr(0, 3) != "!--") reader.tag(parseTag(body));
        i = gt + 1;
    }
}

// Runs and paragraphs need not line up: a run may hold several paragraphs and a paragraph may span
// several runs. Pieces are therefore collected until a '\r' is met, and then written together.
std::string toHtml(const RichText& text) {
    std::string out;
    const std::u16string& s = text.text();
    std::vector<Piece> pieces;
    std::size_t at = 0;
    auto endParagraph = [&] {
        if (!pieces.empty()) writeParagraph(pieces, out);
        pieces.clear();
    };
    for (const RichText::Run& r : text.runs()) {
        std::size_t b = at, e = at + r.length;
        while (b < e) {
            std::size_t cr = s.find(u'\r', b);
            std::size_t stop = (cr == std::u16string::npos || cr >= e) ? e : cr;
            // Pushed even when empty, so an empty paragraph is still written, in the format of its
            // '\r': "a\r\rb" gives three paragraphs.
            pieces.push_back({std::u16string_view(s).substr(b, stop - b), &r.format});
            if (stop < e) {
                endParagraph();
                b = stop + 1;
            } else {
                b = e;
            }
        }
        at = e;
    }
    // Writes a last paragraph that has no '\r'. When the text ends in '\r' the list is empty here
    // and no extra paragraph appears.
    endParagraph();
    return out;
}

}  // namespace tintara::movie::display
