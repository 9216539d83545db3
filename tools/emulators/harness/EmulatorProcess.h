#pragma once
// Starts the local Authentication and Storage emulators (launch.js beside this folder) for a test
// program, on free loopback ports, and stops them again. The launcher also stops by itself once this
// process is gone, so a crashed test leaves nothing running.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace bramblewick {

struct EmulatorHosts {
    std::string _projectId;
    std::string _auth;     // "127.0.0.1:PORT"
    std::string _storage;  // "127.0.0.1:PORT"
};

class EmulatorProcess {
public:
    static constexpr const char* PROJECT_ID = "demo-bramblewick";

    // tools/emulators of this source tree.
    static std::filesystem::path DefaultDirectory();
    // Empty when the emulators can be started from there; otherwise what is missing and what to run.
    static std::string WhatIsMissing(const std::filesystem::path& directory);

    // Blocks until both emulators answer. Throws std::runtime_error with the reason (and the
    // launcher's own words) when they cannot be started within startTimeout.
    explicit EmulatorProcess(const std::filesystem::path& directory = DefaultDirectory(),
                             std::chrono::seconds startTimeout = std::chrono::seconds(120));
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    const EmulatorHosts& Hosts() const { return _hosts; }
    // Ends the emulators now (tests of a backend that goes away); safe to call twice.
    void Stop();
    bool IsRunning() const { return _pid > 0; }

private:
    pid_t _pid = -1;
    EmulatorHosts _hosts;
    std::filesystem::path _logFile;
};

}  // namespace bramblewick
