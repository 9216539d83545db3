// The program itself, as a player or a script starts it: what it says and how it ends when the save
// folder is taken by another game or the save cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/GameFlowFixture.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveFolderLock.h"

#ifdef BW_PROGRAM

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

// Runs the built game as a child process and judges it from outside, by its exit status, its
// printed text and the files it leaves in a save folder. RunProgram starts the program named by
// BW_PROGRAM and collects an Outcome, and Headless builds the arguments that point it at a folder
// of the test's own. Tests that need an older player first let the game write a real save, then
// edit it through the save formatter, so a change to the save's structure reaches them too. The
// table at the end pairs ways of running with obstacles to saving.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and standard error, as they came

    // The last line that is a JSON object, or null.
    nlohmann::json JsonLine() const {
        // Starts as null and is replaced at each line that begins with '{', so the last one wins.
        // Parsing does not throw here: a broken line gives a discarded value, for which
        // is_object() is false just as for null. Callers therefore check is_object() before
        // reading members.
        std::istringstream lines(output);
        std::string line;
        nlohmann::json found;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.front() == '{') found = nlohmann::json::parse(line, nullptr, false);
        }
        return found;
    }
};

// Runs the program to its end. A file size limit stands for a full disk: every file it writes
// stops growing there, whoever runs it.
Outcome RunProgram(std::vector<std::string> arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
    arguments.insert(arguments.begin(), BW_PROGRAM);
    // These pointers lead into the strings of `arguments`, so that vector must not change from
    // here until the child has called execv. The null at the end is how execv finds the end of the
    // list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    // The status stays -1 here, which no finished program can give, so a test expecting 0 or 1
    // fails.
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    // In the child both output streams go into the one pipe, which keeps them in the order they
    // were written. If execv fails, _exit ends the child with 127 at once, so that it never runs
    // on as a second copy of the test program.
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // The limit is set in the child alone, so the test process can still write its own files.
        // Both the limit and the ignored signal outlast execv and so apply to the game.
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write beyond the limit then fails with EFBIG instead of ending the program.
            ::signal(SIGXFSZ, SIG_IGN);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Outcome outcome;
    char buffer[4096];
    ssize_t n = 0;
    // Read to the end before waiting: a child that fills the pipe blocks until someone reads, so
    // waiting first could hang both sides. The end comes only when every write end is closed,
    // which is why the parent has closed its own.
    while ((n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit gives its own code, and death by a signal gives 128 plus its number, as shells
    // do: SIGKILL, 9, becomes 137. A crash thus cannot pass for the ordinary failure status 1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::vector<std::string> Headless(const fs::path& folder, std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--headless", "--data-dir", folder.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(ProgramTest, ASecondGameOnAFolderAGameHoldsRefusesToStart) {
    // The lock lives only in the inner block. The same command is refused while it is held and
    // must succeed after it is gone, which shows that the lock alone was the reason.
    GameFolder folder;
    {
        // The game already running there.
        SaveFolderLock running;
        std::string problem;
        ASSERT_TRUE(running.Acquire(folder.Path(), problem)) << problem;
        const Outcome second = RunProgram(Headless(folder.Path(), {"--frames", "5"}));
        EXPECT_EQ(second.status, 1) << second.output;
        EXPECT_NE(second.output.find("already playing from the save folder " + folder.Path().string()),
                  std::string::npos)
            << second.output;
        // The refusal names the process that holds the folder, here the test itself, since it took
        // the lock.
        EXPECT_NE(second.output.find("process " + std::to_string(::getpid())), std::string::npos) << second.output;
        // The refused game must stop before it writes a save into the other game's folder.
        EXPECT_FALSE(fs::exists(folder.Path() / "default_user.json"));
    }
    const Outcome alone = RunProgram(Headless(folder.Path(), {"--frames", "5"}));
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_TRUE(fs::exists(folder.Path() / "default_user.json"));
}

// A save the built-in player can go on from at a late stage: the new game's own save with the
// tutorial done, the player at `level` and one creature of that level on the board.
std::string LateSave(int level) {
    // This folder serves only to obtain a real save; the caller gets the edited text, not a path.
    GameFolder scratch;
    const Outcome first = RunProgram(Headless(scratch.Path(), {"--frames", "5"}));
    // An ASSERT returns without a value, so it cannot stand in a function that returns a string; a
    // failure here is recorded and the function goes on.
    EXPECT_EQ(first.status, 0) << first.output;
    const DeploymentSettings shipped =
        DeploymentSettings::LoadFromFile(fs::path(BRAMBLEWICK_ASSETS_DIR) / "deployment.json");
    std::ifstream in(scratch.Path() / "default_user.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(text.str(), shipped);
    tree._gameSpecificData._miscUISaveData->_hasFinishedTutorial = true;
    MergeElementsControllerSaveData& board = tree._gameSpecificData._mergeElementsRuntime;
    board._playerLevel = level;
    // A new game may have no creature yet, so one is made for element 0 to exist. When there are
    // some already, the first is overwritten and the others stay.
    if (board._elements.empty()) board._elements.resize(1);
    MergeElementRuntimeSaveData& creature = board._elements[0];
    creature._type = 0;
    creature._id = 1;
    creature._descriptorLevel = level;
    creature._currentState = 5;  // idle
    // The creature above took id 1, so the next id handed out must be at least 2, or a later
    // creature could share it. A counter that is already higher is kept.
    tree._gameSpecificData._nextElementId._nextId = std::max<uint64_t>(tree._gameSpecificData._nextElementId._nextId, 2);
    return PackageSaveDataFormatter::SerializeToJson(tree, CustomDataEncoderSequence::EncodingTypeToProperties(7),
                                                     PackageSaveDataFormatter::NO_EMAIL, shipped);
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramTest, ARunStartedFromALateSaveGoesOnFromItWithScreenshotsOfWhatItSees) {
    GameFolder source;
    const fs::path save = source.Path() / "level40.json";
    // The level in the save is one below the level shown, so 39 here appears as 40 in the picture
    // names. 41 is accepted as well, because the player may rise a level during the run.
    const std::string given = LateSave(39);
    Write(save, given);
    GameFolder folder;
    const fs::path shots = folder.Path() / "shots";
    const Outcome run = RunProgram(Headless(folder.Path(), {"--start-from", save.string(), "--autoplay", "120",
                                                            "--speed", "60", "--screenshots", shots.string(),
                                                            "--shot-every", "1"}));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json line = run.JsonLine();
    // Checked first because indexing a null value by name would throw and hide the program's
    // output.
    ASSERT_TRUE(line.is_object()) << run.output;
    EXPECT_GE(line["playerLevel"].get<int>(), 39) << line.dump();
    EXPECT_EQ(Read(save), given);  // only read
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting by name puts the lowest number first,
    // and with it the picture of the loading screen.
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty()) << run.output;
    EXPECT_EQ(names.front(), "000-loading.png");
    // Looks for a part of a name, because the number in front depends on how many pictures came
    // before.
    const auto has = [&names](const std::string& part) {
        return std::any_of(names.begin(), names.end(), [&part](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("-main-menu.png"));
    EXPECT_TRUE(has("-board.png"));
    // Two minutes of board time, one picture a minute, named by the level shown and the time.
    EXPECT_TRUE(has("-board-level-40-at-00h01.png") || has("-board-level-41-at-00h01.png")) << ::testing::PrintToString(names);
    EXPECT_FALSE(has("TutorialStep")) << "the tutorial ran again";
}

TEST(ProgramTest, AStartFromADamagedSaveOrIntoAFolderWithASaveIsRefused) {
    GameFolder source;
    const std::string late = LateSave(20);
    const fs::path damaged = source.Path() / "damaged.json";
    // Without its last 40 characters the JSON is never closed. The same text is written whole to
    // good.json, so the second refusal below cannot be put down to the file given.
    Write(damaged, late.substr(0, late.size() - 40));
    const fs::path good = source.Path() / "good.json";
    Write(good, late);

    GameFolder fresh;
    const Outcome refused = RunProgram(Headless(fresh.Path(), {"--start-from", damaged.string(), "--autoplay", "5"}));
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("bramblewick: --start-from: " + damaged.string() + " is not a save this game can open"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(fresh.Path() / "default_user.json"));
    // A run under autoplay prints a JSON line at its end, so its absence shows that no play took
    // place.
    EXPECT_FALSE(refused.JsonLine().is_object()) << "the game ran";

    GameFolder played;
    ASSERT_EQ(RunProgram(Headless(played.Path(), {"--frames", "5"})).status, 0);
    // Taken before the refused run, to show afterwards that the player's own save is unchanged to
    // the byte.
    const std::string own = Read(played.Path() / "default_user.json");
    const Outcome kept = RunProgram(Headless(played.Path(), {"--start-from", good.string(), "--frames", "5"}));
    EXPECT_EQ(kept.status, 1) << kept.output;
    EXPECT_NE(kept.output.find("already holds a save (" + (played.Path() / "default_user.json").string() +
                               "); it is left as it is"),
              std::string::npos)
        << kept.output;
    EXPECT_EQ(Read(played.Path() / "default_user.json"), own);
}

enum class Mode { Frames, Autoplay, Tour };
// TemporaryNameTaken puts a directory where the save's temporary file would go, so that it cannot
// be opened for writing. DiskFull lets files open but stops them growing after a few bytes.
enum class Obstacle { None, TemporaryNameTaken, DiskFull };

struct SaveCase {
    const char* name;
    Mode mode;
    bool returning;  // a player past the tutorial, so the save as the game closes is made
    Obstacle obstacle;
};

// GoogleTest finds this by its name and argument types, and prints the case's name instead of its
// raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// Tour has no option of its own: it is what runs when neither --frames nor --autoplay is given,
// here only sped up. It needs no length, as the run ends by itself.
std::vector<std::string> ArgumentsOf(Mode mode) {
    switch (mode) {
        case Mode::Frames:
            return {"--frames", "5"};
        case Mode::Autoplay:
            return {"--autoplay", "5"};
        case Mode::Tour:
            return {"--speed", "20"};
    }
    return {};
}

// A player who has finished the tutorial: the new game's own save, marked so.
void MakeReturningPlayer(const fs::path& folder) {
    const Outcome first = RunProgram(Headless(folder, {"--frames", "5"}));
    // Leaves this helper only, not the test that called it, so the caller has to ask
    // HasFatalFailure.
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path file = folder / "default_user.json";
    const DeploymentSettings shipped =
        DeploymentSettings::LoadFromFile(fs::path(BRAMBLEWICK_ASSETS_DIR) / "deployment.json");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The same file is opened for writing below, so reading is finished first.
    in.close();
    AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(text.str(), shipped);
    tree._gameSpecificData._miscUISaveData->_hasFinishedTutorial = true;
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before the game is started on it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << PackageSaveDataFormatter::SerializeToJson(tree, DataStoreProperties{}, PackageSaveDataFormatter::NO_EMAIL,
                                                     shipped);
    // A backup from the first run would still hold the tutorial as unfinished. Removing it leaves
    // the edited file without an older copy beside it, and fs::remove accepts that there may be
    // none.
    fs::remove(folder / "default_user.json.bak");
}

class ProgramSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(ProgramSaveTest, TheRunEndsAsItsLastSaveDid) {
    const SaveCase& c = GetParam();
    GameFolder folder;
    if (c.returning) {
        MakeReturningPlayer(folder.Path());
        if (HasFatalFailure()) return;
    }
    // Placed after the returning player is made, because that step needs a save that succeeds.
    if (c.obstacle == Obstacle::TemporaryNameTaken) fs::create_directory(folder.Path() / "default_user.json.tmp");
    // 16 bytes are far fewer than any save needs, so the write breaks off partway. What the
    // program prints is not cut, since the limit holds for regular files and not for pipes.
    const Outcome run =
        RunProgram(Headless(folder.Path(), ArgumentsOf(c.mode)), c.obstacle == Obstacle::DiskFull ? 16 : RLIM_INFINITY);
    const bool fails = c.obstacle != Obstacle::None;

    EXPECT_EQ(run.status, fails ? 1 : 0) << run.output;
    // Compared with `fails` in both directions: the notice must appear after a failed save and
    // must be missing after a good one.
    EXPECT_EQ(run.output.find("the last save of this run failed") != std::string::npos, fails) << run.output;
    // A run by frames is not held to print a JSON line, so only the other two modes are checked
    // for one.
    if (c.mode != Mode::Frames) {
        const nlohmann::json line = run.JsonLine();
        ASSERT_TRUE(line.is_object()) << run.output;
        ASSERT_TRUE(line.contains("saved")) << line.dump();
        EXPECT_EQ(line["saved"], !fails) << line.dump();
        EXPECT_EQ(line["saveFile"], (folder.Path() / "default_user.json").string());
    }
    if (!fails) {
        EXPECT_TRUE(fs::exists(folder.Path() / "default_user.json"));
    }
    // Whenever the save as the game closes fails, its message promises nothing more; only a new
    // player still inside the tutorial makes no such save.
    const bool closingSave = c.mode == Mode::Frames || c.returning;
    if (fails && closingSave) {
        // Searched from the end, because earlier saves of the same run may have failed with
        // messages of their own, and only the last one belongs to the closing save.
        const std::size_t last = run.output.rfind("could not be saved to");
        ASSERT_NE(last, std::string::npos) << run.output;
        // Cuts the message off at its line's end, so that words on later lines cannot satisfy the
        // check. If no newline follows, the count is huge and substr stops at the end of the text.
        const std::string message = run.output.substr(last, run.output.find('\n', last) - last);
        EXPECT_NE(message.find("nothing tries again"), std::string::npos) << message;
    }
}

// Every mode appears three times: once with nothing in the way, once failing for a new player and
// once failing for a returning one. The two obstacles are spread over the failing cases rather
// than fully crossed. The names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramSaveTest,
    ::testing::Values(SaveCase{"FramesSaved", Mode::Frames, false, Obstacle::None},
                      SaveCase{"AutoplaySaved", Mode::Autoplay, true, Obstacle::None},
                      SaveCase{"TourSaved", Mode::Tour, false, Obstacle::None},
                      SaveCase{"FramesNewPlayerNoRoom", Mode::Frames, false, Obstacle::TemporaryNameTaken},
                      SaveCase{"FramesReturningDiskFull", Mode::Frames, true, Obstacle::DiskFull},
                      SaveCase{"AutoplayNewPlayerDiskFull", Mode::Autoplay, false, Obstacle::DiskFull},
                      SaveCase{"AutoplayReturningNoRoom", Mode::Autoplay, true, Obstacle::TemporaryNameTaken},
                      SaveCase{"TourNewPlayerNoRoom", Mode::Tour, false, Obstacle::TemporaryNameTaken},
                      SaveCase{"TourReturningDiskFull", Mode::Tour, true, Obstacle::DiskFull}),
    [](const ::testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bramblewick::test

#endif
