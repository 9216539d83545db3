#include "platform/engine/TextInput.h"

#include <utility>

namespace bramblewick {
namespace {

// Typing with no field focused is never taken; a bound keeps it from piling up, far above what
// anyone types in one frame.
constexpr std::size_t MAX_PENDING = 256;

// Only the frame loop types and reads, so no lock.
std::vector<TextInput::Edit>& Queue() {
    static std::vector<TextInput::Edit> queue;
    return queue;
}

}  // namespace

void TextInput::Push(std::string utf8Text) {
    if (utf8Text.empty() || Queue().size() >= MAX_PENDING) return;
    Queue().push_back({Edit::Kind::Insert, std::move(utf8Text)});
}

void TextInput::PushBackspace() {
    if (Queue().size() >= MAX_PENDING) return;
    Queue().push_back({Edit::Kind::Backspace, {}});
}

std::vector<TextInput::Edit> TextInput::Take() {
    std::vector<Edit> taken;
    taken.swap(Queue());
    return taken;
}

void TextInput::Clear() { Queue().clear(); }

std::size_t TextInput::PendingCount() { return Queue().size(); }

}  // namespace bramblewick
