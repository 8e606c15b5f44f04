#include "movie/render/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "movie/swf/limits.h"

namespace tintara::movie::render {

namespace {

// Appends the marker segments of one stream up to (not including) its
// end-of-image, dropping start-of-image markers and end-of-image markers that
// come before the scan data. Returns false if the stream ends in a scan (its
// rest, entropy data and all, was copied).
bool appendSegments(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    std::size_t pos = 0;
    while (pos + 1 < in.size()) {
        if (in[pos] != 0xFF) {
            // Not at a marker: not something we understand, pass the rest through.
            out.insert(out.end(), in.begin() + pos, in.end());
            return false;
        }
        const std::uint8_t marker = in[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9) {  // SOI / stray EOI
            pos += 2;
            continue;
        }
        if (marker == 0xDA) {  // start of scan: the rest is image data
            out.insert(out.end(), in.begin() + pos, in.end());
            return false;
        }
        if (pos + 3 >= in.size()) break;
        const std::size_t length = (std::size_t(in[pos + 2]) << 8) | in[pos + 3];
        const std::size_t end = std::min(in.size(), pos + 2 + length);
        out.insert(out.end(), in.begin() + pos, in.begin() + end);
        pos = end;
    }
    return true;
}

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {}  // warnings of damaged data are not worth a line

// Only plain C objects live in this frame, so the long jump out of libjpeg skips
// no destructor; the image is owned by the caller.
bool decodeInto(jpeg_decompress_struct* cinfo, ErrorManager* err, const std::uint8_t* data, std::size_t size,
                QImage* image) {
    if (setjmp(err->jump)) return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
    const std::uint64_t w = cinfo->image_width, h = cinfo->image_height;
    if (w == 0 || h == 0 || w > limits::kMaxBitmapSide || h > limits::kMaxBitmapSide ||
        w * h > limits::kMaxBitmapPixels)
        return false;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(cinfo);
    *image = QImage(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image->isNull()) return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        auto* row = image->scanLine(int(cinfo->output_scanline));
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(cinfo, rows, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted: each stored value is 255 minus the ink.
            auto* px = reinterpret_cast<QRgb*>(row);
            for (std::uint64_t x = 0; x < w; ++x) {
                const std::uint8_t* c = row + x * 4;
                const int k = c[3];
                px[x] = qRgb(c[0] * k / 255, c[1] * k / 255, c[2] * k / 255);
            }
        } else {
            auto* px = reinterpret_cast<QRgb*>(row);
            for (std::uint64_t x = 0; x < w; ++x) px[x] |= 0xFF000000u;
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

std::vector<std::uint8_t> normalizeJpegStream(std::span<const std::uint8_t> tables,
                                              std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    out.reserve(tables.size() + image.size() + 4);
    if (!tables.empty() && appendSegments(tables, out) == false) {
        // Tables that hold a scan are not tables; use the image alone.
        out.assign({0xFF, 0xD8});
    }
    appendSegments(image, out);
    return out;
}

QImage decodeJpeg(std::span<const std::uint8_t> stream) {
    if (stream.size() < 4) return {};
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    jpeg_create_decompress(&cinfo);
    QImage image;
    const bool ok = decodeInto(&cinfo, &err, stream.data(), stream.size(), &image);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return {};
    return image;
}

}  // namespace tintara::movie::render
