#include "movie/display/edit_text.h"

namespace tintara::movie::display {

EditText::EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def)
    : DisplayObject(ObjectKind::EditText, std::move(movie), id), def_(def),
      text_(def.initialText.value_or(std::string())), variable_(def.variableName) {
    html = def.html;
    textColor = def.textColor;
    bounds = def.bounds;
}

}  // namespace tintara::movie::display
