// The built-in player's run where a page drives it: a step between frames, the JSON line handed
// over, and a save that counts only once the copy after it has ended.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameTour.h"
#include "tests/game/GameFlowFixture.h"

namespace bramblewick::test {
namespace {

class AutoplayHooksTest : public GameFlowTest {};

TEST_F(AutoplayHooksTest, TheRunWaitsBetweenFramesAndItsSaveCountsOnlyOnceKept) {
    struct Case {
        const char* name;
        std::optional<std::string> copyProblem;
        bool saved;
        int status;
    };
    const Case cases[] = {
        {"kept", std::nullopt, true, 0},
        {"not kept", std::string("QuotaExceededError"), false, 1},
    };
    for (const Case& c : cases) {
        Restart();
        _player.reset();  // the run brings its own
        AutoplayRun run;
        run.seconds = 3.0;
        run.speed = 5.0;
        run.printJson = true;
        int between = 0;
        run.betweenFrames = [&] { ++between; };
        int copies = 0;
        bool closedFirst = false;
        run.keepClosingSave = [&]() -> std::optional<std::string> {
            ++copies;
            // Asked only once the closing save has been made.
            closedFirst = GamePersistencySystem::Get() == nullptr;
            return c.copyProblem;
        };
        std::string printed;
        run.printLine = [&](const std::string& line) { printed = line; };

        EXPECT_EQ(RunAutoplay(engine(), run, std::chrono::steady_clock::now()), c.status) << c.name;
        EXPECT_EQ(copies, 1) << c.name;
        EXPECT_TRUE(closedFirst) << c.name;
        const nlohmann::json line = nlohmann::json::parse(printed);
        EXPECT_EQ(line.at("saved"), c.saved) << c.name;
        EXPECT_GT(line.at("frames").get<int>(), 0) << c.name;
        EXPECT_EQ(line.at("frames").get<int>(), between) << c.name;
    }
}

}  // namespace
}  // namespace bramblewick::test
