#include "movie/swf/header.h"

#include <zlib.h>

#include <algorithm>

#include "movie/swf/bit_reader.h"
#include "movie/swf/error.h"
#include "movie/swf/limits.h"

namespace tintara::movie::swf {

namespace {

constexpr std::size_t kFixedHeader = 8;

std::uint32_t readLength(std::span<const std::uint8_t> file) {
    return std::uint32_t(file[4]) | (std::uint32_t(file[5]) << 8) | (std::uint32_t(file[6]) << 16) |
           (std::uint32_t(file[7]) << 24);
}

// Deflate cannot expand data more than about 1032 times, so a declared length
// beyond that is a lie that must not cost memory.
constexpr std::size_t kMaxDeflateRatio = 1032;

// Inflates the body into out (which already holds the 8 header bytes), never
// beyond the declared length. A stream that ends early leaves a short result,
// which the tag reader reports as truncated.
void inflateBody(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out, std::size_t total) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw SwfError("cannot start decompression");
    out.resize(std::min(total, kFixedHeader + body.size() * kMaxDeflateRatio + 64));
    zs.next_in = const_cast<Bytef*>(body.data());
    zs.avail_in = uInt(body.size());
    zs.next_out = out.data() + kFixedHeader;
    zs.avail_out = uInt(out.size() - kFixedHeader);
    int rc = Z_OK;
    while (zs.avail_out > 0 && rc == Z_OK) rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = out.size() - kFixedHeader - zs.avail_out;
    inflateEnd(&zs);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
        if (produced == 0) throw SwfError("corrupt compressed movie");
    }
    out.resize(kFixedHeader + produced);
    if (out.capacity() - out.size() > out.size() / 4) out.shrink_to_fit();
}

}  // namespace

std::vector<std::uint8_t> inflateMovie(std::span<const std::uint8_t> file) {
    if (file.size() < kFixedHeader) throw SwfError("not a movie: file too short");
    const bool cws = file[0] == 'C' && file[1] == 'W' && file[2] == 'S';
    const bool fws = file[0] == 'F' && file[1] == 'W' && file[2] == 'S';
    if (file[0] == 'Z' && file[1] == 'W' && file[2] == 'S')
        throw SwfError("LZMA-compressed movies are not supported");
    if (!cws && !fws) throw SwfError("not a movie: bad signature");
    const std::uint32_t declared = readLength(file);
    if (declared > limits::kMaxMovieBytes) throw SwfError("declared movie size too large");
    if (declared < kFixedHeader) throw SwfError("declared movie size too small");

    std::vector<std::uint8_t> out;
    if (fws) {
        // Trust the bytes that are there: the length field of old movies is often wrong.
        out.assign(file.begin(), file.end());
        if (out.size() > limits::kMaxMovieBytes) throw SwfError("movie too large");
    } else {
        out.assign(file.begin(), file.begin() + kFixedHeader);
        inflateBody(file.subspan(kFixedHeader), out, declared);
    }
    out[0] = 'F';
    return out;
}

MovieHeader readHeader(std::span<const std::uint8_t> movie) {
    if (movie.size() < kFixedHeader) throw SwfError("not a movie: file too short");
    MovieHeader h;
    h.compressed = movie[0] == 'C';
    h.version = movie[3];
    h.declaredLength = readLength(movie);
    BitReader r(movie, kFixedHeader);
    const int nbits = int(r.ubits(5));
    h.xMin = r.sbits(nbits);
    h.xMax = r.sbits(nbits);
    h.yMin = r.sbits(nbits);
    h.yMax = r.sbits(nbits);
    r.align();
    std::uint16_t rate = r.u16();
    h.frameRate = (rate >> 8) + (rate & 0xFF) / 256.0;
    h.frameCount = r.u16();
    h.bodyOffset = std::uint32_t(r.pos());
    if (h.xMax < h.xMin || h.yMax < h.yMin) throw SwfError("impossible stage size");
    if (std::uint32_t(h.widthPixels()) > limits::kMaxBitmapSide ||
        std::uint32_t(h.heightPixels()) > limits::kMaxBitmapSide)
        throw SwfError("stage size too large");
    return h;
}

}  // namespace tintara::movie::swf
