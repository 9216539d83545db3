#pragma once
// Shared pieces of the cloud platform tests: the emulators (started once per test program, on first
// use), configurations pointing at them or at a local fault server, and a frame loop to pump.
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/firebase/FirebaseConfig.h"
#include "tools/emulators/harness/EmulatorProcess.h"

namespace bramblewick {

// The running emulators; nullptr (with the reason recorded as a test failure) when they cannot be
// started. Tests that need them assert on this, so a missing npm install fails them loudly.
const EmulatorHosts* SharedEmulators();

inline constexpr const char* TEST_BUCKET = "demo-bramblewick.appspot.com";

FirebaseConfig EmulatorConfig(const EmulatorHosts& hosts, const std::filesystem::path& sessionFile = {});
// Every service of the config pointed at one local server. Hang tests pass a short total time-out;
// everything else keeps a generous one, so a slow machine never turns an answer into a time-out.
FirebaseConfig LocalServerConfig(const std::string& hostPort,
                                 std::chrono::milliseconds total = std::chrono::milliseconds(30000));
// The total time-out for a fault case: short only when the server is meant to hang.
std::chrono::milliseconds TotalTimeoutFor(bool serverHangs);

// A new address each call, so tests never meet each other's accounts.
std::string UniqueEmail(const std::string& tag);

// Calls every update once per "frame" until done() holds; false when the generous upper bound for a
// hang ran out first.
bool PumpUntil(const std::function<bool()>& done, std::initializer_list<std::function<void()>> updates,
               std::chrono::seconds limit = std::chrono::seconds(90));

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace bramblewick
