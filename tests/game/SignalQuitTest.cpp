// The game program itself, headless, stopped by Ctrl-C (SIGINT), `kill` (SIGTERM) or a closed
// terminal (SIGHUP): it quits as a closed window does, with its save, and ends with the exit
// status of a normal quit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/SaveTool.h"
#include "tests/game/GameFlowFixture.h"

extern char** environ;

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous bounds against a game that never starts or never ends, so that such a fault fails the
// test instead of hanging it; no result depends on them.
constexpr auto START_LIMIT = std::chrono::seconds(120);
constexpr auto QUIT_LIMIT = std::chrono::seconds(120);

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The game program with its output in files of the folder; the signals at their defaults whatever
// the test runner set, as a shell gives them to a program it starts.
class GameProcess {
public:
    GameProcess(const fs::path& folder, const std::vector<std::string>& arguments)
        : _out(folder / "stdout.txt"), _err(folder / "stderr.txt") {
        std::vector<std::string> words = {BW_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGHUP);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const int error = posix_spawn(&_pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        if (error != 0) _pid = -1;
    }
    ~GameProcess() {
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool Started() const { return _pid > 0; }
    bool Running() {
        if (_exited) return false;
        if (waitpid(_pid, &_status, WNOHANG) == _pid) _exited = true;
        return !_exited;
    }
    void Signal(int signal) const { kill(_pid, signal); }
    // False when it still runs after the limit.
    bool WaitForExit(Clock::duration limit) {
        for (const auto end = Clock::now() + limit; Running() && Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !Running();
    }
    int Status() const { return _status; }
    std::string Out() const { return ReadAll(_out); }
    std::string Err() const { return ReadAll(_err); }

private:
    fs::path _out;
    fs::path _err;
    pid_t _pid = -1;
    int _status = 0;
    bool _exited = false;
};

// The save's tree, decoded as support staff would with the save tool.
nlohmann::json DecodeSave(const fs::path& save) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = SaveTool::Run(
        {"decode", "--settings", std::string(BRAMBLEWICK_ASSETS_DIR) + "/deployment.json", save.string()}, out, err);
    if (status != 0) throw std::runtime_error("the save does not decode: " + err.str());
    return nlohmann::json::parse(out.str());
}

TEST(SignalQuitTest, InterruptTerminateOrHangUpMakesTheHeadlessGameSaveAndQuitNormally) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int signal;
        bool printsItsResult;  // the built-in player's JSON line at the end of its run
    };
    const Case cases[] = {
        {"frames, SIGTERM", {"--frames", "100000000"}, SIGTERM, false},
        {"frames, SIGINT", {"--frames", "100000000"}, SIGINT, false},
        {"frames, SIGHUP", {"--frames", "100000000"}, SIGHUP, false},
        {"the built-in player, SIGTERM", {"--autoplay", "1000000"}, SIGTERM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        const fs::path players = folder.Path() / "players";
        std::vector<std::string> arguments = {"--headless", "--data-dir", players.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        GameProcess game(folder.Path(), arguments);
        ASSERT_TRUE(game.Started());

        // The first save is written while the game starts, once the engine listens for signals.
        const fs::path save = players / "default_user.json";
        std::error_code ec;
        for (const auto end = Clock::now() + START_LIMIT;
             !fs::exists(save, ec) && game.Running() && Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(game.Running()) << game.Err();
        ASSERT_TRUE(fs::exists(save, ec)) << game.Err();

        // File times come from the same clock as the save's, so a mark made now tells what was
        // written later.
        const fs::path mark = folder.Path() / "signalled";
        std::ofstream(mark) << c.signal;
        const fs::file_time_type signalled = fs::last_write_time(mark);
        game.Signal(c.signal);
        ASSERT_TRUE(game.WaitForExit(QUIT_LIMIT)) << "still running after the signal\n" << game.Err();
        ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Err();
        EXPECT_EQ(WEXITSTATUS(game.Status()), 0) << game.Err();
        EXPECT_NE(game.Err().find("received; quitting"), std::string::npos) << game.Err();

        if (c.printsItsResult) {
            // The player may be in the tutorial, which saves nothing: the run ends as at its end.
            const std::string out = game.Out();
            const std::size_t line = out.rfind("{\"playerLevel\"");
            ASSERT_NE(line, std::string::npos) << out;
            const nlohmann::json result = nlohmann::json::parse(out.substr(line));
            EXPECT_EQ(fs::path(result["saveFile"].get<std::string>()), save);
        } else {
            // The save of the quit, written after the signal, is a sound save.
            EXPECT_GE(fs::last_write_time(save), signalled);
            EXPECT_NO_THROW(DecodeSave(save));
        }
    }
}

}  // namespace
}  // namespace bramblewick::test
