// Buttons and morph shapes.
#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

TagWriter& TagWriter::defineButton(const ButtonCharacter&) { throw WriterError("DefineButton not written yet"); }
TagWriter& TagWriter::defineButtonCxform(std::uint16_t, const ColorTransform&) { throw WriterError("not yet"); }
TagWriter& TagWriter::defineMorphShape(const MorphShapeCharacter&) { throw WriterError("not yet"); }

}  // namespace tintara::movie::swf
