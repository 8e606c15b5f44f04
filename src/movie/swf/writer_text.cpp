// Fonts, static text and edit text.
#include "movie/swf/writer.h"
#include "movie/swf/writer_records.h"

namespace tintara::movie::swf {

TagWriter& TagWriter::defineFont(const FontCharacter&) { throw WriterError("DefineFont not written yet"); }
TagWriter& TagWriter::defineFontInfo(const FontCharacter&, int) { throw WriterError("DefineFontInfo not written yet"); }
TagWriter& TagWriter::defineText(const TextCharacter&) { throw WriterError("DefineText not written yet"); }
TagWriter& TagWriter::defineEditText(const EditTextCharacter&) { throw WriterError("DefineEditText not written yet"); }

}  // namespace tintara::movie::swf
