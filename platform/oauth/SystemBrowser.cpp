/*
 * Checks an address and starts a program with it as a child process. Open refuses what
 * IsOpenableUrl rejects and passes the rest to Spawn, which starts the child and leaves a detached
 * thread to wait for it. After a false return onFailed is not called; after true it may still run
 * on that thread.
 */
#include "platform/oauth/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace bramblewick {

bool SystemBrowser::IsOpenableUrl(const std::string& url) {
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/", "http://[::1]:"}) {
        if (url.rfind(local, 0) == 0) return true;
    }
    return false;
}

bool SystemBrowser::Open(const std::string& url, std::function<void()> onFailed) {
    if (!IsOpenableUrl(url)) return false;
    return Spawn(OPENER, {url}, std::move(onFailed));
}

bool SystemBrowser::Spawn(const std::string& program, const std::vector<std::string>& arguments,
                          std::function<void()> onFailed) {
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into `strings`, so they are taken once it is complete; adding to it later
    // could leave them dangling.
    for (std::string& text : strings) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser has no business with the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int started = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    // Reaped on a thread of its own: the opener may take its time, the frame loop may not.
    std::thread([child, onFailed = std::move(onFailed)] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) return;
        }
        // A child killed by a signal counts as a failure too, not just a nonzero exit code.
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && onFailed) onFailed();
    }).detach();
    return true;
}

}  // namespace bramblewick
