/*
 * Keeps one set of emulators for the whole test program and supplies the helpers the online tests
 * share. SharedEmulators starts the process on first use and remembers success or failure for
 * later callers, and a registered test environment stops it at the end. The config builders aim
 * the services at the emulators or at one local server, while PumpUntil plays the frame loop on
 * the caller's thread.
 */
#include "tests/platform/firebase/OnlineTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace bramblewick {

namespace {

struct Emulators {
    std::unique_ptr<EmulatorProcess> _process;
    std::string _failure;
    bool _tried = false;
};

Emulators& TheEmulators() {
    static Emulators emulators;
    return emulators;
}

// Stops the emulators when the test program ends, before static destruction.
class EmulatorEnvironment : public ::testing::Environment {
public:
    void TearDown() override { TheEmulators()._process.reset(); }
};

// Runs during static initialisation, before main can start the tests. GoogleTest takes ownership
// of the environment and deletes it.
const bool ENVIRONMENT_REGISTERED = [] {
    ::testing::AddGlobalTestEnvironment(new EmulatorEnvironment);
    return true;
}();

}  // namespace

const EmulatorHosts* SharedEmulators() {
    Emulators& emulators = TheEmulators();
    if (!emulators._tried) {
        // Set before the attempt, so a failed start is not repeated by every later test; each
        // reports the stored text instead.
        emulators._tried = true;
        try {
            emulators._process = std::make_unique<EmulatorProcess>();
        } catch (const std::exception& e) {
            emulators._failure = e.what();
        }
    }
    if (!emulators._process) {
        ADD_FAILURE() << emulators._failure;
        return nullptr;
    }
    // Points into the process object, so it is valid only until TearDown resets it.
    return &emulators._process->Hosts();
}

FirebaseConfig EmulatorConfig(const EmulatorHosts& hosts, const std::filesystem::path& sessionFile) {
    FirebaseConfig config;
    config._apiKey = "demo-api-key";
    config._projectId = hosts._projectId;
    config._storageBucket = TEST_BUCKET;
    config._authEmulatorHost = hosts._auth;
    config._storageEmulatorHost = hosts._storage;
    config._sessionFile = sessionFile;
    return config;
}

FirebaseConfig LocalServerConfig(const std::string& hostPort, std::chrono::milliseconds total) {
    FirebaseConfig config;
    config._apiKey = "demo-api-key";
    config._projectId = "demo-bramblewick";
    config._storageBucket = TEST_BUCKET;
    config._databaseUrl = "http://" + hostPort;
    config._authEmulatorHost = hostPort;
    config._storageEmulatorHost = hostPort;
    config._timeouts._connect = std::chrono::milliseconds(5000);
    config._timeouts._total = total;
    return config;
}

std::chrono::milliseconds TotalTimeoutFor(bool serverHangs) {
    return std::chrono::milliseconds(serverHangs ? 1500 : 30000);
}

std::string UniqueEmail(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter the calls within
    // one.
    return tag + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + "@example.com";
}

bool PumpUntil(const std::function<bool()>& done, std::initializer_list<std::function<void()>> updates,
               std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // done() is checked first, so a condition that already holds returns true without any update.
    // The limit is checked only between frames; an update that blocks can overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (const auto& update : updates) update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblewick-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace bramblewick
