#include "online/signin/UITextField.h"

#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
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

constexpr const char* CUT_MARK = "\xE2\x80\xA6";  // U+2026, where the text's start scrolled out

// A one-line field: text wider than its box loses characters at the start, so the end, where the
// caret and the typing are, stays in view. Without a renderer nothing is measured and all is shown.
void ShowFitting(Text& view, const std::string& shown) {
    view.SetText(shown);
    const RectTransform* rect = view.GetRectTransform();
    if (rect == nullptr) return;
    const float width = rect->GetWidth();
    if (width <= 0.0f || view.GetPreferredSize().x <= width) return;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if ((static_cast<unsigned char>(shown[i]) & 0xC0u) != 0x80u) starts.push_back(i);
    // The fewest characters dropped that let the rest fit (fewer never fit when more do not).
    std::size_t low = 1;
    std::size_t high = starts.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        view.SetText(CUT_MARK + shown.substr(starts[middle]));
        if (view.GetPreferredSize().x <= width) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    view.SetText(low < starts.size() ? CUT_MARK + shown.substr(starts[low]) : std::string(CUT_MARK));
}

}  // namespace

UITextField::~UITextField() {
    if (FocusedField() == this) FocusedField() = nullptr;
}

UITextField* UITextField::Focused() { return FocusedField(); }

void UITextField::SetText(std::string text) {
    _text = std::move(text);
    _overLimit = false;
    Refresh();
}

void UITextField::RefuseForLength() {
    const bool first = !_overLimit;
    _overLimit = true;
    if (first && _onOverLimit) _onOverLimit();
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
    bool refused = false;
    TextInput::Taken taken = TextInput::Take();
    for (TextInput::Edit& edit : taken._edits) {
        if (edit._kind == TextInput::Edit::Kind::Backspace) {
            EraseLastCodePoint(_text);
            // The player is editing what the field shows; that text is theirs again.
            _overLimit = false;
            refused = false;
            changed = true;
            continue;
        }
        // One line only: control characters (line breaks, tabs) are dropped.
        std::size_t length = CodePoints(_text);
        for (const char c : edit._text) {
            if (static_cast<unsigned char>(c) < 0x20u) continue;
            const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
            if (startsCharacter) {
                if (length >= _maxLength) {
                    refused = true;
                    break;
                }
                ++length;
            }
            _text.push_back(c);
            changed = true;
        }
    }
    if (changed) Refresh();
    if (refused || taken._dropped) RefuseForLength();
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
        if (shown != _shown) {
            _textView->SetWrap(false);
            ShowFitting(*_textView, shown);
            _shown = std::move(shown);
        }
    }
    if (_placeholder) {
        const bool show = _text.empty() && !IsFocused();
        if (_placeholder->GetGameObject().ActiveSelf() != show) _placeholder->GetGameObject().SetActive(show);
    }
}

}  // namespace bramblewick
