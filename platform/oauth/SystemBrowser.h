#pragma once
// Opens an address in the player's browser: `xdg-open` started directly (posix_spawn with an
// argument vector, never through a shell), so nothing in the address can become a command. The
// program is not waited for on the caller's thread; a small thread reaps it and reports a failure.
#include <functional>
#include <string>
#include <vector>

namespace bramblewick {

class SystemBrowser {
public:
    static constexpr const char* OPENER = "xdg-open";

    // Only web addresses: https anywhere, http on this machine, no spaces or control characters.
    static bool IsOpenableUrl(const std::string& url);
    // Starts `xdg-open url`; false when the address is not openable or the program cannot start.
    // `onFailed` runs on the reaping thread when the program ends with a failure.
    static bool Open(const std::string& url, std::function<void()> onFailed);
    // Starts `program` (looked up in PATH) with exactly these arguments, without a shell and without
    // waiting; `onFailed` as above. False when it cannot be started.
    static bool Spawn(const std::string& program, const std::vector<std::string>& arguments,
                      std::function<void()> onFailed);
};

}  // namespace bramblewick
