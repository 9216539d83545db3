/*
 * Holds the build's debug switch, an assertion that reports through Diagnostics and lets the
 * program go on, readable type names, and a logger whose methods do nothing.
 */
#include "base/DebugUtils.h"
#include "base/Diagnostics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace bramblewick {

bool DebugUtils::IsDebug() {
#ifdef BRAMBLEWICK_DEBUG_TOOLS
    return true;
#else
    return false;
#endif
}

void DebugUtils::Assert(bool condition, std::string_view message) {
    if (condition) return;
    Diagnostics::Report("Assertion failed: ", message);
}

// The demangler allocates its result with malloc, hence std::free as the deleter. If it fails, the
// raw name is returned.
std::string DebugUtils::TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || demangled == nullptr) return type.name();
    return demangled.get();
}

// The shipped logger keeps nothing: log output is no part of the game's behaviour.
void Logger::Log(std::string_view) {}
void Logger::LogError(std::string_view) {}
void Logger::LogWarning(std::string_view) {}
void Logger::LogAssertion(std::string_view) {}
void Logger::Update() {}

}  // namespace bramblewick
