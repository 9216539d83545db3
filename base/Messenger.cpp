/*
 * Keeps one table from message name to the handlers registered under it, and holds the handlers of
 * a name to one callback type. The header's templates wrap each handler in std::any and pass its
 * type_index here, and that check is what lets their any_cast succeed. A removal goes through
 * EntryForRemoval, the erase in the header, then EraseIfEmpty; a broadcast asks EntryForBroadcast
 * for the list and copies it before calling anyone.
 */
#include "base/Messenger.h"

#include <string_view>
#include <utility>

#include "base/DebugUtils.h"

namespace bramblewick {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::map<std::string, Messenger::HandlerList>& Messenger::eventTable() {
    static std::map<std::string, HandlerList> table;
    return table;
}

std::vector<std::string>& Messenger::permanentMessages() {
    static std::vector<std::string> messages;
    return messages;
}

bool Messenger::HasEntry(const std::string& eventType) { return eventTable().contains(eventType); }

void Messenger::Cleanup() { eventTable().clear(); }

std::string Messenger::SignatureName(std::type_index signature) {
    // "bramblewick::Callback<std::__cxx11::basic_string<...> >" reads as "Callback<std::string>".
    std::string name = DebugUtils::TypeName(signature);
    ReplaceAll(name, "bramblewick::", "");
    // libstdc++ and libc++ (the browser build's) keep their types in inline namespaces of their own.
    ReplaceAll(name, "std::__cxx11::", "std::");
    ReplaceAll(name, "std::__2::", "std::");
    ReplaceAll(name, " >", ">");
    // This pattern is spelled with ">>", so it matches only after the step before has closed up
    // the "> >" that some compilers print.
    ReplaceAll(name, "std::basic_string<char, std::char_traits<char>, std::allocator<char>>", "std::string");
    ReplaceAll(name, "Callback<>", "Callback");
    return name;
}

void Messenger::AddHandler(const std::string& eventType, std::type_index signature, std::any handler) {
    // A new name gets an empty list here, which accepts any signature. A refused handler leaves
    // the table as it was, since only a list that already has handlers can refuse.
    HandlerList& list = eventTable()[eventType];
    if (!list.handlers.empty() && list.signature != signature) {
        throw ListenerException("Attempting to add listener with inconsistent signature for event type " + eventType +
                                ". Current listeners have type " + SignatureName(list.signature) +
                                " and listener being added has type " + SignatureName(signature));
    }
    list.signature = signature;
    list.handlers.push_back(std::move(handler));
}

Messenger::HandlerList& Messenger::EntryForRemoval(const std::string& eventType, std::type_index signature) {
    const auto it = eventTable().find(eventType);
    if (it == eventTable().end()) {
        throw ListenerException("Attempting to remove listener for type \"" + eventType +
                                "\" but Messenger doesn't know about this event type.");
    }
    HandlerList& list = it->second;
    if (list.handlers.empty()) {
        throw ListenerException("Attempting to remove listener with for event type \"" + eventType +
                                "\" but current listener is null.");
    }
    if (list.signature != signature) {
        throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                eventType + ". Current listeners have type " + SignatureName(list.signature) +
                                " and listener being removed has type " + SignatureName(signature));
    }
    return list;
}

void Messenger::EraseIfEmpty(const std::string& eventType) {
    const auto it = eventTable().find(eventType);
    // Dropping the empty entry frees the name for listeners of another signature.
    if (it != eventTable().end() && it->second.handlers.empty()) eventTable().erase(it);
}

const Messenger::HandlerList* Messenger::EntryForBroadcast(const std::string& eventType, std::type_index signature) {
    const auto it = eventTable().find(eventType);
    // A message without listeners is no error.
    if (it == eventTable().end() || it->second.handlers.empty()) return nullptr;
    if (it->second.signature != signature) {
        throw BroadcastException("Broadcasting message \"" + eventType +
                                 "\" but listeners have a different signature than the broadcaster.");
    }
    // The pointer leads into the table, so it holds only until a handler removes the entry.
    return &it->second;
}

}  // namespace bramblewick
