/*
 * Builds fixtures for the renderer's tests by passing movies through the real writer and reader,
 * looking shapes up in them, and compressing JPEGs in memory.
 */
#include "render_fixtures.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace tintara::movie::render::test {

std::shared_ptr<const swf::Movie> roundTrip(swf::MovieWriter& writer) {
    const swf::Bytes file = writer.finish();
    return swf::readMovie(file);
}

const swf::Shape& shapeOf(const swf::Movie& movie, std::uint16_t id) {
    const auto* c = movie.character(id);
    // An unknown id and a character of another kind both throw, so a wrong fixture never yields a
    // null dereference.
    if (!c || !std::holds_alternative<swf::ShapeCharacter>(*c)) throw std::runtime_error("no such shape");
    return std::get<swf::ShapeCharacter>(*c).shape;
}

std::vector<std::uint8_t> encodeJpeg(int w, int h, const std::vector<std::uint8_t>& rgb, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // Set before the compressor is created, because creation already reports errors through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // No bounds check: rgb must hold w * h * 3 bytes. At width 10, row 2 starts at byte 60.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(cinfo.next_scanline) * w * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocated this with malloc, and destroying the compressor doesn't release it.
    std::free(buffer);
    return out;
}

}  // namespace tintara::movie::render::test
