#include "online/signin/UITextField.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/TextInput.h"

namespace bramblewick {
namespace {

UITextField*& FocusedField() {
    static UITextField* field = nullptr;
    return field;
}

// Counts UTF-8 code points, so the length limit and the password dots follow characters.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

void EraseLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0u) != 0x80u) break;
    }
}

}  // namespace

UITextField::~UITextField() {
    if (FocusedField() == this) FocusedField() = nullptr;
}

UITextField* UITextField::Focused() { return FocusedField(); }

void UITextField::SetText(std::string text) {
    _text = std::move(text);
    Refresh();
}

void UITextField::Focus() {
    // What was typed before the tap belongs to no field.
    TextInput::Clear();
    FocusedField() = this;
    Refresh();
}

void UITextField::Blur() {
    if (FocusedField() != this) return;
    FocusedField() = nullptr;
    Refresh();
}

void UITextField::OnPointerClick(const PointerEventData& /*data*/) { Focus(); }

void UITextField::OnDisable() { Blur(); }

void UITextField::Update() {
    if (!IsFocused()) {
        Refresh();
        return;
    }
    bool changed = false;
    for (TextInput::Edit& edit : TextInput::Take()) {
        if (edit._kind == TextInput::Edit::Kind::Backspace) {
            EraseLastCodePoint(_text);
            changed = true;
            continue;
        }
        // One line only: control characters (line breaks, tabs) are dropped.
        for (const char c : edit._text) {
            if (static_cast<unsigned char>(c) < 0x20u) continue;
            const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
            if (startsCharacter && CodePoints(_text) >= _maxLength) break;
            _text.push_back(c);
            changed = true;
        }
    }
    if (changed) Refresh();
}

void UITextField::Refresh() {
    if (_textView) {
        std::string shown;
        if (_isPassword) {
            for (std::size_t i = CodePoints(_text); i > 0; --i) shown += PASSWORD_DOT;
        } else {
            shown = _text;
        }
        if (IsFocused()) shown += "|";
        if (_textView->GetText() != shown) _textView->SetText(std::move(shown));
    }
    if (_placeholder) {
        const bool show = _text.empty() && !IsFocused();
        if (_placeholder->GetGameObject().ActiveSelf() != show) _placeholder->GetGameObject().SetActive(show);
    }
}

}  // namespace bramblewick
