/*
 * Keeps a single queue of typed edits for the whole program: Push and PushBackspace append in
 * order while Fits allows it, and Take hands everything over and starts afresh.
 */
#include "platform/engine/TextInput.h"

#include <utility>

namespace bramblewick {
namespace {

struct Pending {
    TextInput::Taken _taken;
    std::size_t _bytes = 0;
};

// Only the frame loop types and reads, so no lock.
Pending& Queue() {
    static Pending pending;
    return pending;
}

// A backspace asks with 0 bytes, so the number of edits alone limits it.
bool Fits(std::size_t bytes) {
    const Pending& pending = Queue();
    return pending._taken._edits.size() < TextInput::MAX_PENDING_EDITS &&
           pending._bytes + bytes <= TextInput::MAX_PENDING_BYTES;
}

}  // namespace

void TextInput::Push(std::string utf8Text) {
    if (utf8Text.empty()) return;
    Pending& pending = Queue();
    if (!Fits(utf8Text.size())) {
        // A text that does not fit is refused whole, so no character is cut in half.
        pending._taken._dropped = true;
        return;
    }
    pending._bytes += utf8Text.size();
    pending._taken._edits.push_back({Edit::Kind::Insert, std::move(utf8Text)});
}

void TextInput::PushBackspace() {
    Pending& pending = Queue();
    if (!Fits(0)) {
        pending._taken._dropped = true;
        return;
    }
    pending._taken._edits.push_back({Edit::Kind::Backspace, {}});
}

TextInput::Taken TextInput::Take() {
    Taken taken;
    // Swapping with an empty Taken resets the dropped mark along with the edits.
    std::swap(taken, Queue()._taken);
    Queue()._bytes = 0;
    return taken;
}

void TextInput::Clear() { Take(); }

std::size_t TextInput::PendingCount() { return Queue()._taken._edits.size(); }

}  // namespace bramblewick
