#pragma once
// Typed text waiting for the focused text field. The window's event loop pushes the characters it
// receives (already composed by the platform's input method) and the erase key; the field takes
// them on its next update. Kept apart from Input because text is not a key state: one key press can
// give several characters, or none.
#include <cstddef>
#include <string>
#include <vector>

namespace bramblewick {

class TextInput {
public:
    struct Edit {
        enum class Kind { Insert, Backspace };
        Kind _kind = Kind::Insert;
        std::string _text;  // UTF-8, for Insert
    };

    static void Push(std::string utf8Text);
    static void PushBackspace();
    // Everything typed since the last Take, oldest first.
    static std::vector<Edit> Take();
    static void Clear();
    static std::size_t PendingCount();
};

}  // namespace bramblewick
