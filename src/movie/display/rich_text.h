#pragma once

// The content of a text field: its characters (UTF-16 units, as scripts index
// them; paragraphs end in '\r') and a complete TextFormat for each run of them.

#include <string>
#include <vector>

#include "movie/avm1/builtins/text_format.h"

namespace tintara::movie::display {

using avm1::TextFormat;

class RichText {
public:
    struct Run {
        std::size_t length = 0;
        TextFormat format;
    };

    const std::u16string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    const std::vector<Run>& runs() const { return runs_; }

    // Replaces [begin, end) by `s` in `format` (indices clamped).
    void replace(std::size_t begin, std::size_t end, std::u16string_view s, const TextFormat& format);
    void clear() {
        text_.clear();
        runs_.clear();
    }
    void append(std::u16string_view s, const TextFormat& format) { replace(size(), size(), s, format); }

    // The format of the character at i (the last one's past the end); `fallback` when empty.
    TextFormat formatAt(std::size_t i, const TextFormat& fallback) const;
    // What every character of [begin, end) shares; the character at begin when the range is empty.
    TextFormat commonFormat(std::size_t begin, std::size_t end, const TextFormat& fallback) const;
    // Sets the attributes `format` has on [begin, end); paragraph attributes go to the whole
    // paragraphs the range touches.
    void applyFormat(std::size_t begin, std::size_t end, const TextFormat& format);

    // [begin, end) of the paragraph holding index i (end includes its '\r').
    std::pair<std::size_t, std::size_t> paragraphAt(std::size_t i) const;

private:
    void splitAt(std::size_t pos);
    void coalesce();
    void applyRange(std::size_t begin, std::size_t end, const TextFormat& format);

    std::u16string text_;
    std::vector<Run> runs_;
};

}  // namespace tintara::movie::display
