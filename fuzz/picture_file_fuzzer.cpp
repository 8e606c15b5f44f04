// The image header reader and the picture loader: the input is a picture file
// (JPEG, PNG, GIF or bitmap, told apart by content), also as the engine loads one
// in place of a movie.
#include <QString>

#include "fuzz_support.h"
#include "imaging/image_info.h"
#include "imaging/picture_loader.h"
#include "movie/display/image_movie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = tintara::fuzz::writeScratchFile("picture", data, size);
    const QString name = QString::fromStdString(path.string());
    tintara::imaging::CImageInfo info;
    info.ReadImageInfo(name);
    tintara::imaging::IsImageType(name, QStringLiteral("jpg"));
    tintara::imaging::LoadPicture(name);
    tintara::movie::display::pictureMovie(std::span(data, size), 8);
    return 0;
}
