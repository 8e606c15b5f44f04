#include "movie/display/edit_text.h"

#include "movie/render/text_layout.h"

namespace tintara::movie::display {

EditText::EditText(std::shared_ptr<const swf::Movie> movie, std::uint16_t id, const swf::EditTextCharacter& def)
    : DisplayObject(ObjectKind::EditText, std::move(movie), id), field(def),
      text_(def.initialText.value_or(std::string())), variable_(def.variableName),
      hadInitialText_(def.initialText.has_value()) {
    background = def.border;
    if (def.autoSize) autoSize = AutoSize::Left;
}

std::string EditText::plainText() const { return field.html ? render::htmlToPlainText(text_) : text_; }

}  // namespace tintara::movie::display
