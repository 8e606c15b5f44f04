/*
 * Decodes movie bytes held in a span it does not own, mixing byte-sized values with bit fields
 * through one cursor. pos_ is the next whole byte to load, while bitBuffer_ and bitCount_ hold the
 * byte a bit field is partway through. Byte-sized reads first drop those leftover bits, so a value
 * after a bit field starts at the next byte boundary. Signed, fixed-point and floating reads are
 * built on the unsigned ones and inherit their bounds checks.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "movie/swf/error.h"

namespace tintara::movie::swf {

// Bounds-checked little-endian reader over movie bytes, with the SWF bit fields.
// Every read past the end throws SwfError("truncated ...").
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data, std::size_t pos = 0) : data_(data), pos_(pos) {}

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    // A start position past the end is accepted by the constructor, so the comparison keeps the
    // unsigned subtraction from wrapping and later reads throw.
    std::size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    // Looks at whole bytes only: true even while bits of the last byte are still unread.
    bool atEnd() const { return pos_ >= data_.size(); }
    // Whole bytes left plus the unread bits of the current byte.
    std::size_t bitsRemaining() const { return remaining() * 8 + std::size_t(bitCount_); }
    std::span<const std::uint8_t> data() const { return data_; }

    // Seeking to exactly the end is allowed; the next read then throws.
    void seek(std::size_t pos) {
        if (pos > data_.size()) fail();
        pos_ = pos;
        bitCount_ = 0;
    }
    void skip(std::size_t n) {
        align();
        if (n > remaining()) fail();
        pos_ += n;
    }

    std::uint8_t u8() {
        align();
        need(1);
        return data_[pos_++];
    }
    std::uint16_t u16() {
        align();
        need(2);
        std::uint16_t v = std::uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        align();
        need(4);
        std::uint32_t v = std::uint32_t(data_[pos_]) | (std::uint32_t(data_[pos_ + 1]) << 8) |
                          (std::uint32_t(data_[pos_ + 2]) << 16) | (std::uint32_t(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::int16_t s16() { return std::int16_t(u16()); }
    std::int32_t s32() { return std::int32_t(u32()); }
    float f32() {
        std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // SWF's DOUBLE: two little-endian 32-bit halves, high word first.
    double f64Swapped() {
        // The declarators are initialized left to right, so hi takes the first four bytes.
        std::uint64_t hi = u32(), lo = u32();
        std::uint64_t bits = (hi << 32) | lo;
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    double fixed16_16() { return s32() / 65536.0; }
    double fixed8_8() { return s16() / 256.0; }

    // A NUL-terminated string (bytes as stored; the caller decides the encoding).
    std::string cstring() {
        align();
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != 0) ++pos_;
        if (pos_ >= data_.size()) fail();
        std::string s(reinterpret_cast<const char*>(data_.data() + start), pos_ - start);
        ++pos_;
        return s;
    }
    // Returns a view into the movie data, not a copy, so it must not outlive that storage.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        align();
        if (n > remaining()) fail();
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

    // Up to 32 bits, most significant first; takes whole runs of the current byte.
    std::uint32_t ubits(int n) {
        std::uint32_t v = 0;
        while (n > 0) {
            if (bitCount_ == 0) {
                need(1);
                bitBuffer_ = data_[pos_++];
                bitCount_ = 8;
            }
            const int take = n < bitCount_ ? n : bitCount_;
            bitCount_ -= take;
            // With n = 12 on bytes AB CD, the first pass gives AB, the second shifts in C for ABC,
            // and four bits stay buffered.
            v = (v << take) | ((std::uint32_t(bitBuffer_) >> bitCount_) & ((1u << take) - 1u));
            n -= take;
        }
        return v;
    }
    std::int32_t sbits(int n) {
        if (n == 0) return 0;
        std::uint32_t v = ubits(n);
        // Extends the sign: n = 5 with bits 11110 reads 30, and setting the upper bits gives -2. A
        // shift by 32 would be undefined, hence the n < 32 test.
        if (n < 32 && (v & (1u << (n - 1)))) v |= ~0u << n;
        return std::int32_t(v);
    }
    double fbits(int n) { return sbits(n) / 65536.0; }
    bool flag() { return ubits(1) != 0; }
    // pos_ already points past the buffered byte, so clearing the count is enough.
    void align() { bitCount_ = 0; }

private:
    void need(std::size_t n) const {
        if (n > remaining()) fail();
    }
    [[noreturn]] static void fail() { throw SwfError("truncated movie"); }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint8_t bitBuffer_ = 0;
    int bitCount_ = 0;
};

}  // namespace tintara::movie::swf
