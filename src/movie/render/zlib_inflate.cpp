/*
 * Grows its output by doubling, from 64 KiB or the cap if that is less, and calls inflate until
 * the stream ends, fails or fills the cap. All input is handed over at once, so its length must
 * fit zlib's uInt.
 */
#include "movie/render/zlib_inflate.h"

#include <zlib.h>

#include <climits>

namespace tintara::movie::render {

std::optional<std::vector<std::uint8_t>> inflateBounded(std::span<const std::uint8_t> data, std::size_t maxBytes) {
    if (data.size() > UINT_MAX) return std::nullopt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.resize(std::min<std::size_t>(maxBytes, 1u << 16));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        if (produced == out.size()) {
            // A full buffer at the cap is no proof of excess, since zlib may still have to report
            // the end. One spare byte settles it: a stream that writes there is over the cap.
            if (out.size() >= maxBytes) {
                // Full: the stream must end here, or it is larger than allowed.
                std::uint8_t probe;
                zs.next_out = &probe;
                zs.avail_out = 1;
                rc = inflate(&zs, Z_NO_FLUSH);
                if (rc == Z_STREAM_END && zs.avail_out == 1) break;
                if (zs.avail_out == 0) {
                    inflateEnd(&zs);
                    return std::nullopt;
                }
                break;
            }
            out.resize(std::min(maxBytes, out.size() * 2));
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, UINT_MAX));
        const uInt before = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += before - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        // Spent input may first return Z_OK; the next turn then makes no progress and ends here.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // truncated input: keep what came out
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            inflateEnd(&zs);
            return std::nullopt;
        }
    }
    inflateEnd(&zs);
    out.resize(produced);
    return out;
}

}  // namespace tintara::movie::render
