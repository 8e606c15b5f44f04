/*
 * Encodes the small records that tags are built from: colours, rectangles, matrices, colour
 * transforms and clip actions. The bit-packed ones follow one pattern: find the widest value of a
 * group, check that this width fits its own field, write the width, then write the values with it.
 * They align before and after, so each starts and ends on a byte boundary whatever the caller
 * wrote before. State lives only in the BitWriter passed in, and a throw can leave earlier fields
 * of a record already written to it.
 */
#include "movie/swf/writer_records.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace tintara::movie::swf {

namespace {

// The values of a group share one stored width, so the widest of them decides it for all.
int signedBits(std::initializer_list<std::int32_t> values) {
    int n = 0;
    for (auto v : values) n = std::max(n, BitWriter::sbitsFor(v));
    return n;
}

// A bit count must fit its own field (5 bits: 31, 4 bits: 15).
int checkedBits(int n, int max, const char* what) {
    if (n > max) throw WriterError(std::string(what) + " needs more bits than its field holds");
    return n;
}

}  // namespace

void writeRgb(BitWriter& w, const Rgba& c) {
    w.u8(c.r);
    w.u8(c.g);
    w.u8(c.b);
}

void writeRgba(BitWriter& w, const Rgba& c) {
    writeRgb(w, c);
    w.u8(c.a);
}

void writeRect(BitWriter& w, const Rect& r) {
    w.align();
    // For xMax 200, yMax 100 and minima of 0, the value 200 needs 9 bits with its sign. The record
    // is then 5 + 4 * 9 = 41 bits and is padded to 48.
    const int n = checkedBits(signedBits({r.xMin, r.xMax, r.yMin, r.yMax}), 31, "rectangle");
    w.ubits(5, std::uint32_t(n));
    w.sbits(n, r.xMin);
    w.sbits(n, r.xMax);
    w.sbits(n, r.yMin);
    w.sbits(n, r.yMax);
    w.align();
}

void writeMatrix(BitWriter& w, const Matrix& m) {
    w.align();
    const std::int32_t a = BitWriter::toFixed16(m.a), b = BitWriter::toFixed16(m.b);
    const std::int32_t c = BitWriter::toFixed16(m.c), d = BitWriter::toFixed16(m.d);
    // 65536 is 1.0 in 16.16 fixed point. The test is made after the conversion, so a scale that
    // converts to exactly that value is left out as no scale.
    const bool hasScale = a != 65536 || d != 65536;
    w.flag(hasScale);
    if (hasScale) {
        const int n = checkedBits(signedBits({a, d}), 31, "matrix scale");
        w.ubits(5, std::uint32_t(n));
        w.sbits(n, a);
        w.sbits(n, d);
    }
    const bool hasRotate = b != 0 || c != 0;
    w.flag(hasRotate);
    if (hasRotate) {
        const int n = checkedBits(signedBits({b, c}), 31, "matrix rotation");
        w.ubits(5, std::uint32_t(n));
        w.sbits(n, b);  // RotateSkew0
        w.sbits(n, c);  // RotateSkew1
    }
    // Translation has no flag of its own, so its width is written even when both values are zero.
    const int n = checkedBits(signedBits({m.tx, m.ty}), 31, "matrix translation");
    w.ubits(5, std::uint32_t(n));
    w.sbits(n, m.tx);
    w.sbits(n, m.ty);
    w.align();
}

void writeColorTransform(BitWriter& w, const ColorTransform& cx, bool withAlpha) {
    w.align();
    // Multipliers are 8.8 fixed point, so 256 leaves a colour unchanged. Without alpha, the alpha
    // terms must not cause a group to be written.
    const bool hasMul = cx.rMul != 256 || cx.gMul != 256 || cx.bMul != 256 || (withAlpha && cx.aMul != 256);
    const bool hasAdd = cx.rAdd != 0 || cx.gAdd != 0 || cx.bAdd != 0 || (withAlpha && cx.aAdd != 0);
    int n = 0;
    // The zero in place of an unwritten alpha keeps it from widening the other values. Multipliers
    // and addends share the one width.
    if (hasMul) n = std::max(n, signedBits({cx.rMul, cx.gMul, cx.bMul, withAlpha ? cx.aMul : 0}));
    if (hasAdd) n = std::max(n, signedBits({cx.rAdd, cx.gAdd, cx.bAdd, withAlpha ? cx.aAdd : 0}));
    checkedBits(n, 15, "colour transform");
    // The flag for the addends comes first, although the multipliers are written first below.
    w.flag(hasAdd);
    w.flag(hasMul);
    w.ubits(4, std::uint32_t(n));
    if (hasMul) {
        w.sbits(n, cx.rMul);
        w.sbits(n, cx.gMul);
        w.sbits(n, cx.bMul);
        if (withAlpha) w.sbits(n, cx.aMul);
    }
    if (hasAdd) {
        w.sbits(n, cx.rAdd);
        w.sbits(n, cx.gAdd);
        w.sbits(n, cx.bAdd);
        if (withAlpha) w.sbits(n, cx.aAdd);
    }
    w.align();
}

void writeClipActions(BitWriter& w, const std::vector<ClipAction>& actions, int swfVersion) {
    const bool wide = swfVersion >= 6;
    auto eventFlags = [&](std::uint32_t mask) {
        if (wide)
            w.u32(mask);
        else
            w.u16(mask & 0xFFFF);
    };
    // The header carries the union of all event masks, so it has to be gathered before the first
    // record is written.
    std::uint32_t all = 0;
    for (const auto& a : actions) all |= a.events;
    w.u16(0);  // reserved
    eventFlags(all);
    for (const auto& a : actions) {
        eventFlags(a.events);
        const bool keyPress = (a.events & clip_event::KeyPress) != 0;
        // The key code byte counts as part of the length. Twenty bytes of actions with a key press
        // give 21, and a reader that skips by length lands on the next mask.
        w.u32(std::uint32_t(a.actions.size() + (keyPress ? 1 : 0)));
        if (keyPress) w.u8(a.keyCode);
        w.raw(a.actions);
    }
    // The end mark must be as wide as the other masks, so it goes through the same helper.
    eventFlags(0);  // end of the records
}

}  // namespace tintara::movie::swf
