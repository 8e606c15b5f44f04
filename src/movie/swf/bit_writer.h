#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tintara::movie::swf {

// Little-endian writer with SWF's bit fields, the mirror of BitReader. Bit
// fields fill bytes from the most significant bit; any byte-sized write first
// pads the current partial byte with zeros.
class BitWriter {
public:
    const std::vector<std::uint8_t>& bytes() const { return out_; }
    std::vector<std::uint8_t> take() {
        align();
        return std::move(out_);
    }
    std::size_t size() const { return out_.size(); }

    void u8(std::uint32_t v) {
        align();
        out_.push_back(std::uint8_t(v));
    }
    void u16(std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void s16(std::int32_t v) { u16(std::uint32_t(v)); }
    void s32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f32(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    // SWF's DOUBLE in actions: the high 32-bit half first, each half little-endian.
    void f64Swapped(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        u32(std::uint32_t(bits >> 32));
        u32(std::uint32_t(bits));
    }
    void fixed16_16(double v) { s32(std::int32_t(std::lround(v * 65536.0))); }
    void fixed8_8(double v) { s16(std::int16_t(std::lround(v * 256.0))); }
    void cstring(std::string_view s) {
        align();
        out_.insert(out_.end(), s.begin(), s.end());
        out_.push_back(0);
    }
    void raw(std::span<const std::uint8_t> b) {
        align();
        out_.insert(out_.end(), b.begin(), b.end());
    }
    // Overwrites already written bytes (sizes and offsets known only later).
    void patchU16(std::size_t at, std::uint32_t v) {
        out_.at(at) = std::uint8_t(v);
        out_.at(at + 1) = std::uint8_t(v >> 8);
    }
    void patchU32(std::size_t at, std::uint32_t v) {
        patchU16(at, v & 0xFFFF);
        patchU16(at + 2, v >> 16);
    }

    void ubits(int n, std::uint32_t v) {
        for (int i = n - 1; i >= 0; --i) {
            if (bitCount_ == 0) {
                out_.push_back(0);
                bitCount_ = 8;
            }
            --bitCount_;
            if ((v >> i) & 1u) out_.back() |= std::uint8_t(1u << bitCount_);
        }
    }
    void sbits(int n, std::int32_t v) { ubits(n, std::uint32_t(v)); }
    void flag(bool b) { ubits(1, b ? 1 : 0); }
    void align() { bitCount_ = 0; }

    // The fewest bits that hold v unsigned, or v as two's complement.
    static int ubitsFor(std::uint32_t v) { return int(std::bit_width(v)); }
    static int sbitsFor(std::int32_t v) {
        if (v == 0) return 0;
        std::uint32_t magnitude = v < 0 ? ~std::uint32_t(v) : std::uint32_t(v);
        return int(std::bit_width(magnitude)) + 1;
    }
    static std::int32_t toFixed16(double v) { return std::int32_t(std::lround(v * 65536.0)); }

private:
    std::vector<std::uint8_t> out_;
    int bitCount_ = 0;  // free bits left in the last byte
};

// A value that the format cannot hold (a count or bit field too small).
class WriterError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace tintara::movie::swf
