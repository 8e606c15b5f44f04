// htmlText read into formatted text and written back, as the reference player
// does it: paragraphs, list items, the font stack, and what each tag's paragraph
// end looks like.
#include <gtest/gtest.h>

#include <string>

#include "movie/avm1/builtins/utf16_text.h"
#include "movie/display/html_text.h"

namespace tintara::movie::display {
namespace {

TextFormat base() {
    TextFormat f;
    f.font = "Sans";
    f.size = 6;
    f.color = 0;
    f.bold = f.italic = f.underline = false;
    f.url = f.target = "";
    f.align = "left";
    f.leftMargin = f.rightMargin = f.indent = f.leading = f.blockIndent = 0;
    f.bullet = false;
    f.tabStops = std::vector<double>{};
    f.kerning = false;
    f.letterSpacing = 0;
    return f;
}

const std::string kFont = R"(<FONT FACE="Sans" SIZE="6" COLOR="#000000" LETTERSPACING="0" KERNING="0">)";

struct Case {
    const char* html;
    bool multiline;
    const char* text;  // '\r' ends a paragraph
    std::string written;
};

TEST(HtmlText, ReadAndWrittenAsTheReferencePlayerDoes) {
    const std::string p = R"(<P ALIGN="LEFT">)" + kFont;
    const std::string li = "<LI>" + kFont;
    const Case cases[] = {
        {"", false, "", ""},
        {"test\n", false, "test\r", p + "test</FONT></P>"},
        {"\ntest\n", false, "\rtest\r", p + "</FONT></P>" + p + "test</FONT></P>"},
        {"<b>\n</b>", false, "\r", p + "<B></B></FONT></P>"},
        {"<b></b>\n", false, "\r", p + "</FONT></P>"},
        // Only a multiline field breaks at p, li and br; a list item is bulleted either way.
        {"line 1 <br> line 2", false, "line 1  line 2", p + "line 1  line 2</FONT></P>"},
        {"<li>test</li>\n", false, "test\r", li + "test</FONT></LI>"},
        {"<p>test</p>\n", true, "test\r\r", p + "test</FONT></P>" + p + "</FONT></P>"},
        {"<li>test\n</li>", true, "test\r\r", li + "test</FONT></LI>" + li + "</FONT></LI>"},
        {" <li>test</li> ", true, " \rtest\r ", p + " </FONT></P>" + li + "test</FONT></LI>" + p + " </FONT></P>"},
        {"<p>a<p>b</p>c<p>d</p>e</p>", true, "ab\rcd\re", p + "ab</FONT></P>" + p + "cd</FONT></P>" + p + "e</FONT></P>"},
        // A paragraph keeps the attributes of its first text.
        {R"(<p align="right">x</p><p align="left">y</p>)", false, "xy", R"(<P ALIGN="RIGHT">)" + kFont + "xy</FONT></P>"},
        {R"(<textformat leading="1"><p><font color="#111111">test</font></p></textformat>)" "\n", false, "test\r",
         R"(<TEXTFORMAT LEADING="1"><P ALIGN="LEFT"><FONT FACE="Sans" SIZE="6" COLOR="#111111" LETTERSPACING="0" KERNING="0">test<FONT COLOR="#000000"></FONT></FONT></P></TEXTFORMAT>)"},
        // Tags nest in the order A, B, I, U inside the font; entities are decoded and re-encoded.
        {R"(<u><i><b><a href="h">x &amp; &lt;y&gt;</a></b></i></u>)", false, "x & <y>",
         p + R"(<A HREF="h" TARGET=""><B><I><U>x &amp; &lt;y&gt;</U></I></B></A></FONT></P>)"},
        // Colours: blanks after '#', then hex digits up to the first other character, the last six kept.
        {R"(<font color="# 2345678z">a</font><font color="#g1">b</font>)", false, "ab",
         R"(<P ALIGN="LEFT"><FONT FACE="Sans" SIZE="6" COLOR="#345678" LETTERSPACING="0" KERNING="0">a)"
         R"(<FONT COLOR="#000000">b</FONT></FONT></P>)"},
        {R"(<font size="12">a<font size="+1">b</font></font>)", false, "ab",
         R"(<P ALIGN="LEFT"><FONT FACE="Sans" SIZE="12" COLOR="#000000" LETTERSPACING="0" KERNING="0">a<FONT SIZE="13">b</FONT></FONT></P>)"},
        {"unfinished <b", false, "unfinished ", p + "unfinished </FONT></P>"},
    };
    for (const Case& c : cases) {
        RichText t;
        parseHtml(c.html, base(), HtmlReading{c.multiline, 8}, t);
        EXPECT_EQ(avm1::fromUtf16(t.text()), c.text) << c.html;
        EXPECT_EQ(toHtml(t), c.written) << c.html;
    }
}

// A run returns to the FONT level that says exactly its font, or opens one for what differs.
// Before version 8, text of only blanks between tags is dropped, and FONT has no spacing attributes.
TEST(HtmlText, OlderMoviesDropBlankTextAndSpacing) {
    RichText t;
    parseHtml("<b>\n</b> <p> a </p>\n<font kerning=\"1\">b</font>", base(), HtmlReading{false, 7}, t);
    EXPECT_EQ(avm1::fromUtf16(t.text()), " a b");
    EXPECT_EQ(t.formatAt(3, base()).kerning, false);
}

// A movie's text is hostile: endless nesting and endless font changes stay bounded.
TEST(HtmlText, DeepNestingAndManyFontChangesStayBounded) {
    std::string html;
    for (int i = 0; i < 200000; ++i) html += "<b><font size=\"+1\">";
    html += "x";
    RichText t;
    parseHtml(html, base(), HtmlReading{}, t);
    EXPECT_EQ(avm1::fromUtf16(t.text()), "x");
    EXPECT_EQ(t.formatAt(0, base()).bold, true);

    RichText many;
    for (int i = 0; i < 50000; ++i) {
        TextFormat f = base();
        f.color = std::uint32_t(i);
        many.append(u"a", f);
    }
    const std::string out = toHtml(many);
    EXPECT_NE(out.find(R"(<FONT COLOR="#00C34F">a)"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 11), "</FONT></P>");
}

TEST(HtmlText, FontStackOpensOnlyWhatDiffers) {
    RichText t;
    t.append(u"hello world", base());
    TextFormat face;
    face.font = "Serif";
    TextFormat big;
    big.size = 14;
    TextFormat back;
    back.font = "Sans";
    t.applyFormat(4, 10, face);
    t.applyFormat(8, 15, big);  // clamped to the text
    t.applyFormat(9, 10, back);
    EXPECT_EQ(toHtml(t), R"(<P ALIGN="LEFT">)" + kFont +
                             R"(hell<FONT FACE="Serif">o wo<FONT SIZE="14">r<FONT FACE="Sans">ld</FONT></FONT></FONT>)"
                             R"(</FONT></P>)");
}

TEST(RichText, FormatsFollowReplacedTextAndParagraphAttributesTheWholeParagraph) {
    RichText t;
    t.append(u"one\rtwo", base());
    TextFormat bold;
    bold.bold = true;
    bold.align = "center";
    t.applyFormat(1, 2, bold);
    EXPECT_EQ(t.formatAt(1, base()).bold, true);
    EXPECT_EQ(t.formatAt(0, base()).align, "center") << "the paragraph holding the range";
    EXPECT_EQ(t.formatAt(5, base()).align, "left") << "the next paragraph keeps its own";
    EXPECT_FALSE(t.commonFormat(0, 3, base()).bold.has_value()) << "mixed in the range: unset";
    EXPECT_EQ(t.commonFormat(0, 3, base()).font, "Sans");
    t.replace(0, 2, u"xyz", base());
    EXPECT_EQ(avm1::fromUtf16(t.text()), "xyze\rtwo");
    EXPECT_EQ(t.formatAt(2, base()).align, "left") << "new text in its own format";
    EXPECT_EQ(t.formatAt(3, base()).align, "center");
    t.replace(100, 200, u"!", bold);  // past the end: appended
    EXPECT_EQ(avm1::fromUtf16(t.text()), "xyze\rtwo!");
}

}  // namespace
}  // namespace tintara::movie::display
