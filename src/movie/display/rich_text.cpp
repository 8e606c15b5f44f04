/*
 * Edits styled text held as one string and a list of run lengths, whose sum has to stay equal to
 * the string's size. Range edits first cut the runs at both ends, so that whole runs can be
 * dropped or reformatted, and merge equal neighbours afterwards. Lookups walk the runs and add up
 * lengths until they reach the position asked for.
 */
#include "movie/display/rich_text.h"

#include <algorithm>

namespace tintara::movie::display {

// Makes pos a run boundary: runs of 5 and 3 split at 7 become 5, 2 and 1. A pos already on a
// boundary, or past the end, changes nothing.
void RichText::splitAt(std::size_t pos) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (pos == at) return;
        if (pos < at + runs_[i].length) {
            Run tail{at + runs_[i].length - pos, runs_[i].format};
            runs_[i].length = pos - at;
            runs_.insert(runs_.begin() + long(i) + 1, std::move(tail));
            return;
        }
        at += runs_[i].length;
    }
}

void RichText::coalesce() {
    std::vector<Run> out;
    for (Run& r : runs_) {
        // Empty runs go before the comparison, so equal runs on either side of one still merge.
        if (r.length == 0) continue;
        if (!out.empty() && out.back().format == r.format) {
            out.back().length += r.length;
        } else {
            out.push_back(std::move(r));
        }
    }
    runs_ = std::move(out);
}

void RichText::replace(std::size_t begin, std::size_t end, std::u16string_view s, const TextFormat& format) {
    begin = std::min(begin, size());
    end = std::clamp(end, begin, size());
    if (begin == size()) {
        // Appending (what reading HTML does, chunk by chunk) touches only the last run.
        if (s.empty()) return;
        text_.append(s);
        if (!runs_.empty() && runs_.back().format == format) runs_.back().length += s.size();
        else runs_.push_back(Run{s.size(), format});
        return;
    }
    // Replacing [2, 6) in runs of 4 and 4 by three characters splits them into 2, 2, 2, 2, erases
    // the middle two and inserts a 3, which leaves 2, 3, 2.
    splitAt(begin);
    splitAt(end);
    std::size_t at = 0, idx = 0;
    while (idx < runs_.size() && at < begin) at += runs_[idx++].length;
    const std::size_t first = idx;
    while (idx < runs_.size() && at < end) at += runs_[idx++].length;
    runs_.erase(runs_.begin() + long(first), runs_.begin() + long(idx));
    if (!s.empty()) runs_.insert(runs_.begin() + long(first), Run{s.size(), format});
    text_.replace(begin, end - begin, s);
    coalesce();
}

TextFormat RichText::formatAt(std::size_t i, const TextFormat& fallback) const {
    if (runs_.empty()) return fallback;
    std::size_t at = 0;
    for (const Run& r : runs_) {
        if (i < at + r.length) return r.format;
        at += r.length;
    }
    return runs_.back().format;
}

TextFormat RichText::commonFormat(std::size_t begin, std::size_t end, const TextFormat& fallback) const {
    end = std::min(end, size());
    if (begin >= end) return formatAt(begin, fallback);
    std::optional<TextFormat> common;
    std::size_t at = 0;
    for (const Run& r : runs_) {
        // A partial overlap is enough, so this const method needs no split.
        if (at + r.length > begin && at < end) {
            if (!common) common = r.format;
            else common->intersect(r.format);
        }
        at += r.length;
    }
    return common.value_or(fallback);
}

std::pair<std::size_t, std::size_t> RichText::paragraphAt(std::size_t i) const {
    i = std::min(i, size());
    std::size_t b = i;
    while (b > 0 && text_[b - 1] != u'\r') --b;
    std::size_t e = i;
    while (e < size() && text_[e] != u'\r') ++e;
    if (e < size()) ++e;
    return {b, e};
}

void RichText::applyRange(std::size_t begin, std::size_t end, const TextFormat& format) {
    if (begin >= end) return;
    splitAt(begin);
    splitAt(end);
    std::size_t at = 0;
    for (Run& r : runs_) {
        if (at >= begin && at + r.length <= end) r.format.mergeFrom(format);
        at += r.length;
    }
}

void RichText::applyFormat(std::size_t begin, std::size_t end, const TextFormat& format) {
    begin = std::min(begin, size());
    end = std::clamp(end, begin, size());
    applyRange(begin, end, format.characterPart());
    TextFormat para = format.paragraphPart();
    if (!(para == TextFormat{}) && begin < end) {
        // Looks up the last character touched, not end: when the range stops just after a '\r',
        // end already belongs to the next paragraph.
        std::size_t b = paragraphAt(begin).first;
        std::size_t e = paragraphAt(end - 1).second;
        applyRange(b, e, para);
    }
    coalesce();
}

}  // namespace tintara::movie::display
