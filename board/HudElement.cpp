#include "board/HudElement.h"

#include "platform/engine/Text.h"

namespace bramblewick {

void HudElement::SetValue(const std::string& value) {
    // Written every frame; the text is only replaced when it changes. A value wider than its box
    // is drawn smaller by the text's own fit.
    Text* text = _valueText.Get();
    if (text == nullptr || text->GetText() == value) return;
    text->SetText(value);
}

std::string HudElement::GetValue() const {
    const Text* text = _valueText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace bramblewick
