/*
 * Runs the Node launcher as a child process and learns the emulators' addresses from one line of
 * JSON that it writes to a dedicated pipe. The constructor checks the installation, opens a log
 * file and the pipe, spawns the child and then reads until the ready line, the end of the pipe or
 * the deadline. After that the object holds just the process id, the addresses and the log path.
 * The process id carries the state: a positive value means there is a child that Stop() still has
 * to end and reap.
 */
#include "tools/emulators/harness/EmulatorProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace bramblewick {

namespace {

constexpr const char* READY_PREFIX = "BRAMBLEWICK_EMULATORS_READY ";

// Reads the whole file and keeps its end, where the cause of a failure usually stands: of 10000
// bytes the last 4000 remain, after "...". A file that cannot be opened gives an empty string.
std::string ReadTail(const std::filesystem::path& path, std::size_t maxBytes = 4000) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > maxBytes) text = "..." + text.substr(text.size() - maxBytes);
    return text;
}

// Polls every 20 ms without blocking, since waitpid has no time limit of its own. A successful
// call also reaps the child, so no zombie remains. ECHILD means there is no such child left to
// wait for, which counts as ended.
bool WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Moves a descriptor out of the low numbers, so that the child's dup2 onto 1, 2 and 3 cannot
// overwrite another of our descriptors before it is used.
int Lift(int fd) {
    // Passing a failed descriptor through lets callers wrap the opening call directly and test the
    // result once.
    if (fd < 0) return fd;
    // The copy gets the lowest free number from 10 up and closes on exec, so the child keeps only
    // the copies that dup2 makes for it.
    const int lifted = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return lifted;
}

}  // namespace

std::filesystem::path EmulatorProcess::DefaultDirectory() {
    return BW_EMULATORS_DIR;
}

// Reports the first missing item only. It looks at files, not at Node.js itself, whose absence
// shows up when the constructor spawns it.
std::string EmulatorProcess::WhatIsMissing(const std::filesystem::path& directory) {
    if (!std::filesystem::exists(directory / "launch.js")) {
        return "the emulator launcher " + (directory / "launch.js").string() + " is missing";
    }
    if (!std::filesystem::exists(directory / "node_modules" / "firebase-tools" / "package.json")) {
        return "firebase-tools is not installed in " + directory.string() +
               "; run scripts/setup (or: npm ci --prefix tools/emulators)";
    }
    return {};
}

EmulatorProcess::EmulatorProcess(const std::filesystem::path& directory, std::chrono::seconds startTimeout) {
    const std::string missing = WhatIsMissing(directory);
    if (!missing.empty()) throw std::runtime_error("cannot start the Firebase emulators: " + missing);

    char logTemplate[] = "/tmp/bramblewick-emulators-XXXXXX";
    // mkstemp fills in the X characters in place, so the name is valid only after this call.
    // Without Lift the log could get descriptor 3; the first dup2 in the child would then replace
    // it with the pipe, and the launcher's output would end up there instead of in the log.
    const int logFd = Lift(::mkstemp(logTemplate));
    if (logFd < 0) throw std::runtime_error("cannot create the emulator log file");
    _logFile = logTemplate;

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0 || (pipeFds[0] = Lift(pipeFds[0])) < 0 || (pipeFds[1] = Lift(pipeFds[1])) < 0) {
        ::close(logFd);
        throw std::runtime_error("cannot create a pipe for the emulator launcher");
    }

    const std::string launcher = (directory / "launch.js").string();
    const std::string parentPid = std::to_string(::getpid());
    // The ready line comes through its own pipe on descriptor 3; everything else the launcher says
    // goes to the log, which nobody has to keep draining.
    constexpr int READY_FD = 3;
    std::vector<std::string> arguments = {"node",         launcher,  "--project",  PROJECT_ID,
                                          "--parent-pid", parentPid, "--ready-fd", std::to_string(READY_FD)};
    // These pointers refer to the characters inside `arguments`, so that vector must stay alive
    // and unchanged until the spawn call returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], READY_FD);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int spawned = ::posix_spawnp(&_pid, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ::close(logFd);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        _pid = -1;
        // posix_spawnp returns the error number instead of setting errno, so the message is made
        // from `spawned`.
        throw std::runtime_error("cannot start node (is Node.js installed?): " + std::system_category().message(spawned));
    }

    std::string output;
    bool ready = false;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (!ready) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd waitFor{pipeFds[0], POLLIN, 0};
        // Waits at most one second at a time and then checks the deadline again: with 2500 ms
        // left, a silent launcher leads to waits of about 1000, 1000 and 500 ms.
        const int polled = ::poll(&waitFor, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) continue;
        char buffer[1024];
        // A result of 0 can only occur because the parent closed its own copy of the write end
        // after spawning. With that still open, a launcher that died early would go unnoticed
        // until the timeout.
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the launcher ended
        output.append(buffer, static_cast<std::size_t>(n));
        // One read may bring part of a line or several lines. Complete ones are taken off the
        // front, and an unfinished rest stays in `output` until the next read completes it.
        for (std::size_t lineEnd; (lineEnd = output.find('\n')) != std::string::npos;) {
            const std::string line = output.substr(0, lineEnd);
            output.erase(0, lineEnd + 1);
            if (line.rfind(READY_PREFIX, 0) != 0) continue;
            // With exceptions switched off, malformed JSON yields a discarded value, which fails
            // the is_object() test below, and waiting goes on.
            const auto json = nlohmann::json::parse(line.substr(std::string(READY_PREFIX).size()), nullptr, false);
            if (json.is_object() && json.value("auth", "") != "" && json.value("storage", "") != "") {
                _hosts._projectId = json.value("projectId", PROJECT_ID);
                _hosts._auth = json.value("auth", "");
                _hosts._storage = json.value("storage", "");
                ready = true;
            }
        }
    }
    ::close(pipeFds[0]);
    if (!ready) {
        // A constructor that throws gets no destructor call, so the child has to be ended here.
        // Doing it before reading the log also lets the launcher's last words get into the
        // message.
        Stop();
        throw std::runtime_error("the Firebase emulators did not start: " + ReadTail(_logFile));
    }
}

EmulatorProcess::~EmulatorProcess() {
    Stop();
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove(_logFile, ignored);
}

void EmulatorProcess::Stop() {
    // Besides making a second call harmless, this guard keeps -1 away from kill(), which would
    // take it to mean every process that we may signal.
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    // SIGTERM gives the launcher up to 15 s to shut down in order. SIGKILL cannot be handled, so
    // it comes only after that, and the second wait is there to reap the child.
    if (!WaitForExit(_pid, std::chrono::seconds(15))) {
        ::kill(_pid, SIGKILL);
        WaitForExit(_pid, std::chrono::seconds(5));
    }
    _pid = -1;
}

}  // namespace bramblewick
