#include "board/HudElement.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace bramblewick {

void HudElement::SetValue(const std::string& value) {
    // Written every frame; the text is only replaced when it changes.
    Text* text = _valueText.Get();
    if (text == nullptr || text->GetText() == value) return;
    text->SetText(value);
    FitToWidth(*text);
}

void HudElement::FitToWidth(Text& text) {
    if (_layoutFontSize <= 0.0f) _layoutFontSize = text.GetFontSize();
    const RectTransform* rect = text.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    text.SetFontSize(_layoutFontSize);
    // The measure is zero where nothing can be drawn (headless runs): the size stays.
    const float wide = text.GetPreferredSize().x;
    const float room = rect->GetWidth();
    if (wide > room && wide > 0.0f) text.SetFontSize(std::floor(_layoutFontSize * room / wide));
}

std::string HudElement::GetValue() const {
    const Text* text = _valueText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace bramblewick
