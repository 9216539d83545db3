// The system browser is started without a shell: the address is one argument, whatever it holds.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/oauth/SystemBrowser.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;

// Real child processes are started from small scripts in a temporary folder, to see what arguments
// arrive and how their ending is reported. Recorder writes such a script, Spawn runs it, and
// RecordedArguments waits for the file it leaves behind. A program that cannot start shows in
// Spawn's return value, while one that starts and then fails is reported later through the
// callback, which is why the tests wait on an atomic flag. The address rules are checked
// separately, without starting a recorder.
class SystemBrowserTest : public ::testing::Test {
protected:
    SystemBrowserTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-browser-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the folder name is known only afterwards. The constructor throws because
        // ASSERT macros cannot be used in one.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
    }
    ~SystemBrowserTest() override {
        std::error_code ec;
        // The overload with an error code does not report a failed removal by throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(folder, ec);
    }
    // A program that writes each of its arguments on a line of the file, then ends with the status.
    std::filesystem::path Recorder(int status) {
        const std::filesystem::path program = folder / ("recorder-" + std::to_string(status));
        // The quoted "$@" keeps each argument whole. The script writes to a temporary name and
        // renames it when done, so once "args" exists it is complete. The stream is a temporary
        // that closes at the end of this statement; a script still open for writing could not be
        // executed.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (folder / "args").string()
                               << ".tmp\"\nmv \"" << (folder / "args").string() << ".tmp\" \"" << (folder / "args").string()
                               << "\"\nexit " << status << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }
    std::string RecordedArguments() {
        // Waits at least 30 seconds in all. If the file never appears, the text stays empty and
        // the comparison in the test fails.
        for (int i = 0; i < 30000 && !std::filesystem::exists(folder / "args"); ++i) std::this_thread::sleep_for(1ms);
        std::ifstream in(folder / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(SystemBrowserTest, TheAddressIsOneArgumentAndNoShellEverSeesIt) {
    // The address carries command substitution in both spellings, separators, a pipe and quotes. A
    // shell would run the touch and leave the file "pwned" behind, or split the address into
    // several arguments and so several lines.
    const std::string url = "https://accounts.example/auth?a=1&b=$(touch " + (folder / "pwned").string() +
                            ")&c=`id`;touch%20x|'\"";
    std::atomic<bool> failed{false};
    ASSERT_TRUE(SystemBrowser::Spawn(Recorder(0).string(), {url}, [&failed] { failed = true; }));
    EXPECT_EQ(RecordedArguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    // The arguments are recorded before the script exits, so a wrong failure report could still be
    // on its way; this gives it time to arrive.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(failed.load());
}

TEST_F(SystemBrowserTest, AProgramThatFailsOrCannotStartIsReported) {
    std::atomic<bool> failed{false};
    // Starting succeeds even though the script ends with status 3, so Spawn returns true and the
    // failure comes only through the callback.
    ASSERT_TRUE(SystemBrowser::Spawn(Recorder(3).string(), {"https://a.example/"}, [&failed] { failed = true; }));
    for (int i = 0; i < 30000 && !failed.load(); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(failed.load());
    EXPECT_FALSE(SystemBrowser::Spawn((folder / "no-such-program").string(), {"https://a.example/"}, nullptr));
}

TEST_F(SystemBrowserTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c : {Case{"https://accounts.google.com/o/oauth2/v2/auth?x=1", true},
                          Case{"http://127.0.0.1:8080/auth", true}, Case{"http://localhost:9/a", true},
                          Case{"http://[::1]:9/a", true}, Case{"http://accounts.google.com/", false},
                          Case{"file:///etc/passwd", false}, Case{"-h", false}, Case{"https://", false},
                          Case{"https://a.example/ b", false}, Case{"https://a.example/\nb", false},
                          Case{"javascript:alert(1)", false}, Case{"", false}}) {
        EXPECT_EQ(SystemBrowser::IsOpenableUrl(c.url), c.openable) << c.url;
    }
    // Open applies the same rule and reports the refusal through its return value.
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd", nullptr));
}

}  // namespace
}  // namespace bramblewick
