#pragma once
#include <string>
#include <string_view>
#include <typeindex>

namespace bramblewick {

class DebugUtils {
public:
    // False in the game's builds; true when built with BRAMBLEWICK_DEBUG_TOOLS.
    static bool IsDebug();
    // Diagnostic assertion: a failure is written to stderr and execution continues.
    static void Assert(bool condition, std::string_view message);
    // The type's name as written in the source ("bramblewick::GameCore"), for diagnostics.
    static std::string TypeName(std::type_index type);
};

// The program's logger: present, but it discards everything in the game's builds.
class Logger {
public:
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogAssertion(std::string_view text);
    static void Update();
};

}  // namespace bramblewick
