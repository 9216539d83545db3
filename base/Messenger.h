#pragma once
// The global bus of named messages. Main thread only.
#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Callback.h"

namespace bramblewick {

class Messenger {
public:
    class ListenerException : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static void AddListener(const std::string& eventType, const Callback<>& handler) {
        AddHandler(eventType, std::type_index(typeid(Callback<>)), handler);
    }
    template <class T>
    static void AddListener(const std::string& eventType, const Callback<T>& handler) {
        AddHandler(eventType, std::type_index(typeid(Callback<T>)), handler);
    }
    static void RemoveListener(const std::string& eventType, const Callback<>& handler) {
        RemoveHandler<>(eventType, handler);
    }
    template <class T>
    static void RemoveListener(const std::string& eventType, const Callback<T>& handler) {
        RemoveHandler<T>(eventType, handler);
    }
    static void Broadcast(const std::string& eventType) { BroadcastTyped<>(eventType); }
    template <class T>
    static void Broadcast(const std::string& eventType, T arg1) {
        BroadcastTyped<T>(eventType, arg1);
    }

    // Whether a message currently has an entry (tests and tools).
    static bool HasEntry(const std::string& eventType);
    // Drops every listener (test isolation only).
    static void Cleanup();

    // No operation reads or changes it.
    static std::vector<std::string>& permanentMessages();

private:
    struct HandlerList {
        std::type_index signature = std::type_index(typeid(void));
        std::vector<std::any> handlers;
    };
    static std::map<std::string, HandlerList>& eventTable();
    static std::string SignatureName(std::type_index signature);

    static void AddHandler(const std::string& eventType, std::type_index signature, std::any handler);
    // Checks and returns the entry for removal; throws ListenerException as the rules say.
    static HandlerList& EntryForRemoval(const std::string& eventType, std::type_index signature);
    static void EraseIfEmpty(const std::string& eventType);
    // nullptr when there is no entry; throws BroadcastException on a signature mismatch.
    static const HandlerList* EntryForBroadcast(const std::string& eventType, std::type_index signature);

    template <class... Args>
    static void RemoveHandler(const std::string& eventType, const Callback<Args...>& handler) {
        HandlerList& list = EntryForRemoval(eventType, std::type_index(typeid(Callback<Args...>)));
        for (auto it = list.handlers.rbegin(); it != list.handlers.rend(); ++it) {
            if (std::any_cast<const Callback<Args...>&>(*it) == handler) {
                list.handlers.erase(std::next(it).base());
                break;
            }
        }
        EraseIfEmpty(eventType);
    }

    template <class... Args>
    static void BroadcastTyped(const std::string& eventType, Args... args) {
        const HandlerList* list = EntryForBroadcast(eventType, std::type_index(typeid(Callback<Args...>)));
        if (list == nullptr) return;
        // Handlers registered when the broadcast began; changes made by them count from the next one.
        std::vector<Callback<Args...>> snapshot;
        snapshot.reserve(list->handlers.size());
        for (const std::any& h : list->handlers) snapshot.push_back(std::any_cast<const Callback<Args...>&>(h));
        for (const auto& h : snapshot) h(args...);
    }
};

}  // namespace bramblewick
