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
    // Typing that no field takes (none is focused) must not pile up, so the queue is bounded, far
    // above what anyone types in one frame and above what any field holds. What did not fit is
    // never lost without a word: the next Take says so, and the field refuses its text.
    static constexpr std::size_t MAX_PENDING_EDITS = 4096;
    static constexpr std::size_t MAX_PENDING_BYTES = 64 * 1024;

    struct Edit {
        enum class Kind { Insert, Backspace };
        Kind _kind = Kind::Insert;
        std::string _text;  // UTF-8, for Insert
    };

    struct Taken {
        std::vector<Edit> _edits;  // oldest first
        bool _dropped = false;     // some typing after these did not fit into the queue
    };

    static void Push(std::string utf8Text);
    static void PushBackspace();
    // Everything typed since the last Take.
    static Taken Take();
    static void Clear();
    static std::size_t PendingCount();
};

}  // namespace bramblewick
