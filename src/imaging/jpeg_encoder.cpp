/*
 * Compresses a cDIBSection with libjpeg and streams the result to a QIODevice. encodeJpeg prepares
 * the row pointers and the two helper structures, then compress drives the library, which calls
 * back into startBlock, flushBlock and finishBlock for output. An error inside the library or a
 * failed write ends in leave, which jumps back into compress, and there it becomes a JpegStatus.
 */
#include "imaging/jpeg_encoder.h"

#include <QIODevice>

#include <csetjmp>
#include <memory>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "imaging/dib_section.h"

namespace tintara::imaging {

namespace {

// pub must stay first here and in DeviceDestination, because leave and destinationOf cast the
// library's pointer to it back to the whole structure.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leave(j_common_ptr cinfo) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void quiet(j_common_ptr, int) {}  // warnings are not failures here

// Hands the compressed bytes to a QIODevice in large blocks.
struct DeviceDestination {
    static constexpr std::size_t kBlock = 64 * 1024;
    jpeg_destination_mgr pub;
    QIODevice* device;
    JOCTET block[kBlock];
};

DeviceDestination* destinationOf(j_compress_ptr cinfo) {
    return reinterpret_cast<DeviceDestination*>(cinfo->dest);
}

void startBlock(j_compress_ptr cinfo) {
    DeviceDestination* d = destinationOf(cinfo);
    d->pub.next_output_byte = d->block;
    d->pub.free_in_buffer = DeviceDestination::kBlock;
}

// A short write raises a libjpeg error, so it leaves through the same jump as the library's own
// failures.
void writeBytes(j_compress_ptr cinfo, std::size_t count) {
    DeviceDestination* d = destinationOf(cinfo);
    if (d->device->write(reinterpret_cast<const char*>(d->block), qint64(count)) != qint64(count))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

boolean flushBlock(j_compress_ptr cinfo) {
    writeBytes(cinfo, DeviceDestination::kBlock);
    startBlock(cinfo);
    return TRUE;
}

void finishBlock(j_compress_ptr cinfo) {
    // Only the filled part: with 60000 bytes still free, 65536 - 60000 = 5536 are written.
    writeBytes(cinfo, DeviceDestination::kBlock - destinationOf(cinfo)->pub.free_in_buffer);
}

// Everything that may longjmp lives in here, with no C++ object whose
// destructor the jump would skip.
JpegStatus compress(jpeg_compress_struct& cinfo, ErrorManager& errors, DeviceDestination& destination,
                    JSAMPROW* rows, int width, int height, int quality) {
    // Volatile because it changes after setjmp; a plain local could have an indeterminate value
    // after the jump.
    volatile JpegStatus::Stage stage = JpegStatus::Initialise;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = leave;
    errors.pub.emit_message = quiet;
    // Must be set before jpeg_create_compress, which can itself raise an error.
    if (setjmp(errors.jump)) {
        int code = errors.pub.msg_code;
        jpeg_destroy_compress(&cinfo);
        return {stage, code, errors.message};
    }
    jpeg_create_compress(&cinfo);
    stage = JpegStatus::Write;
    // Set after jpeg_create_compress, which clears the structure except for a few fields such as
    // err.
    cinfo.dest = &destination.pub;
    destination.pub.init_destination = startBlock;
    destination.pub.empty_output_buffer = flushBlock;
    destination.pub.term_destination = finishBlock;

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    // Matches the buffer's byte order, and must be set before jpeg_set_defaults, which picks the
    // file's colour space from it.
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One call may take fewer rows than offered; next_scanline tells where to go on.
    while (cinfo.next_scanline < cinfo.image_height)
        jpeg_write_scanlines(&cinfo, rows + cinfo.next_scanline, cinfo.image_height - cinfo.next_scanline);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return {JpegStatus::Done, 0, {}};
}

}  // namespace

JpegStatus encodeJpeg(const cDIBSection& buffer, QIODevice& device, int quality) {
    const std::uint8_t* bits = buffer.DIBSectionBitsPtr();
    if (!bits) return {JpegStatus::Write, JpegStatus::kEmptyBuffer, "no picture to write"};
    if (!device.isWritable()) return {JpegStatus::Write, JpegStatus::kDeviceFailed, "the file is not open for writing"};

    // The picture's top row is the last row in memory: point at the rows in
    // that order instead of copying the pixels.
    const int height = buffer.Height();
    const std::size_t stride = std::size_t(buffer.BytesPerScanLine());
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(height));
    // With a height of 3, rows[0] points at memory row 2 and rows[2] at row 0.
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = const_cast<JSAMPROW>(bits + std::size_t(height - 1 - y) * stride);

    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    auto destination = std::make_unique<DeviceDestination>();
    destination->device = &device;
    return compress(cinfo, errors, *destination, rows.data(), buffer.Width(), height, quality);
}

}  // namespace tintara::imaging
