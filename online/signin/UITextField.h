#pragma once
// A one-line text input: tap it to focus, then typed characters and the erase key edit its text.
// A password field shows dots instead of its characters. Only one field has the focus at a time.
//
// The field holds at most _maxLength characters, and never shortens silently what was typed: an
// address cut to fit would be another address (and another account). Characters past the limit are
// refused, the field then counts as over its limit until the player erases a character or the text
// is set anew, and _onOverLimit is told at once so that the screen can say why.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace bramblewick {

class UITextField : public Component, public PointerHandler {
public:
    static constexpr std::size_t DEFAULT_MAX_LENGTH = 128;
    static constexpr const char* PASSWORD_DOT = "\xE2\x80\xA2";  // U+2022

    ~UITextField() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return Focused() == this; }
    // Typing was refused for length (see above); what the field holds is not all that was typed.
    bool IsOverLimit() const { return _overLimit; }
    void Focus();
    void Blur();
    static UITextField* Focused();

    unsigned HandledPointerEvents() const override { return CLICK; }
    void OnPointerClick(const PointerEventData& data) override;

    // What the player sees; shows the placeholder while empty.
    Ref<Text> _textView;
    Ref<Text> _placeholder;
    bool _isPassword = false;
    std::size_t _maxLength = DEFAULT_MAX_LENGTH;
    std::function<void()> _onOverLimit;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void RefuseForLength();
    std::string _text;
    bool _overLimit = false;
    // What the view shows before a text too wide for it is cut at the start.
    std::string _shown;
};

}  // namespace bramblewick
