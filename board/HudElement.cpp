#include "board/HudElement.h"

#include "platform/engine/Text.h"

namespace bramblewick {

void HudElement::SetValue(const std::string& value) {
    // Written every frame; the text is only replaced when it changes.
    if (Text* text = _valueText.Get(); text != nullptr && text->GetText() != value) text->SetText(value);
}

std::string HudElement::GetValue() const {
    const Text* text = _valueText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace bramblewick
