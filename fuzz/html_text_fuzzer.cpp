// The HTML text parser of text fields: the first byte picks the reading (multiline,
// SWF version), the rest is the htmlText. What it reads is written back as HTML and
// read again.
#include <string_view>

#include "movie/display/html_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tintara::movie::display;
    if (size < 1) return 0;
    const HtmlReading how{.multiline = (data[0] & 1) != 0, .swfVersion = 5 + (data[0] >> 1) % 4};
    tintara::movie::avm1::TextFormat base;
    base.font = "Times New Roman";
    base.size = 12;
    base.color = 0;
    base.bold = base.italic = base.underline = base.bullet = base.kerning = false;
    base.align = "left";
    base.leftMargin = base.rightMargin = base.indent = base.leading = base.blockIndent = base.letterSpacing = 0;
    base.url = base.target = "";
    const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
    RichText text;
    parseHtml(html, base, how, text);
    RichText again;
    parseHtml(toHtml(text), base, how, again);
    return 0;
}
