#pragma once

// A text field's htmlText: the subset of HTML the reference player reads (p, li,
// br, font, b, i, u, a, textformat, span) turned into formatted text, and
// formatted text written back in the player's own upper-case form.

#include <string>
#include <string_view>

#include "movie/display/rich_text.h"

namespace tintara::movie::display {

struct HtmlReading {
    bool multiline = false;  // a multiline field (any, before 7) also breaks paragraphs at p, li and br
    int swfVersion = 8;      // before 8: text of only blanks is dropped, no kerning or letter spacing
};

// Appends the text of `html` to `out`, each character in the format its tags give on
// top of `base`.
void parseHtml(std::string_view html, const TextFormat& base, const HtmlReading& how, RichText& out);

// The HTML of `text`, one P (or LI, for bulleted paragraphs) per paragraph, inside a
// TEXTFORMAT when the paragraph has margins, indents, leading or tab stops. Empty text is
// no HTML at all.
std::string toHtml(const RichText& text);

}  // namespace tintara::movie::display
