/*
 * Plays short simulated games from start to finish and checks what comes out: the result itself,
 * the JSON line, the CSV, Markdown and chart files made from it, and the errors for bad input.
 * Most tests follow one path: build options, run a Simulation, then examine the SimResult or hand
 * it to a writer. Runs with the same options must give the same game, which is what makes results
 * comparable between runs. Tests that alter game data work on a temporary copy of the shipped
 * folder. The remaining tests check the content rules and the command line without playing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "data/databases/GameDatabaseLoader.h"
#include "tools/sim/SimContentCheck.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimReport.h"
#include "tools/sim/Simulation.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// The hours are the whole game time with the time away included: 24 hours with 23 away leave one
// hour of play. Time away is 0 unless a test asks for it, unlike on the command line, where it
// defaults to 16.
SimOptions ShortRun(double hours, uint64_t seed = 1, double awayHours = 0.0) {
    SimOptions options;
    options._hours = hours;
    options._seed = seed;
    options._awayHours = awayHours;
    return options;
}

// A private copy of the shipped assets that a test may change.
class AssetsCopy {
public:
    // Must be created inside a running test, since the folder takes the test's name. The process
    // id keeps test programs that run side by side apart, and clearing the folder first removes
    // what an interrupted run with the same id may have left.
    AssetsCopy() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = fs::temp_directory_path() / ("bw-sim-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        fs::copy(fs::path(BRAMBLEWICK_ASSETS_DIR) / "Data", _root / "Data", fs::copy_options::recursive);
    }
    // Also runs when a test leaves early through a failed assertion or an exception, so the copy
    // does not stay on disk.
    ~AssetsCopy() { fs::remove_all(_root); }

    const fs::path& Root() const { return _root; }
    // Takes the bare database name, such as "SkillTreeDB", and adds folder and extension. A
    // missing or malformed file ends in a parse exception and so fails the test.
    nlohmann::json Read(const std::string& name) const {
        std::ifstream in(_root / "Data" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the file is complete when a simulation reads it next.
    void Write(const std::string& name, const nlohmann::json& document) const {
        std::ofstream(_root / "Data" / (name + ".json")) << document.dump(2);
    }

private:
    fs::path _root;
};

// Removes the one member that depends on the machine's speed and differs between equal games. The
// ordered JSON type keeps the other members in their written order, so comparing two results as
// text also compares that order.
std::string WithoutWallSeconds(const std::string& jsonLine) {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(jsonLine);
    line.erase("wallSeconds");
    return line.dump();
}

// Two runs with seed 7 and one with seed 8, otherwise alike. The half hour away is included so
// that the time away has to be repeatable as well.
TEST(Simulation, EqualSeedsPlayEqualGamesAndOtherSeedsOtherGames) {
    const SimResult first = Simulation(ShortRun(1.5, 7, 0.5)).Run();
    const SimResult second = Simulation(ShortRun(1.5, 7, 0.5)).Run();
    const SimResult other = Simulation(ShortRun(1.5, 8, 0.5)).Run();

    EXPECT_EQ(WithoutWallSeconds(FormatJsonLine(first)), WithoutWallSeconds(FormatJsonLine(second)));
    // Compared exactly, without a tolerance: an equal game reaches each level at the very same
    // time.
    EXPECT_EQ(first._levelReachedHours, second._levelReachedHours);
    std::ostringstream firstCsv, secondCsv, otherCsv;
    WriteCsv(first, firstCsv);
    WriteCsv(second, secondCsv);
    WriteCsv(other, otherCsv);
    EXPECT_EQ(firstCsv.str(), secondCsv.str());
    // The CSV follows the game over time, so it shows a difference that the totals at the end
    // might hide.
    EXPECT_NE(firstCsv.str(), otherCsv.str()) << "the seed does not reach the free gifts";
}

TEST(Simulation, PlaysTheGameForwardAndPaysTheTimeAway) {
    const SimResult result = Simulation(ShortRun(24.0, 1, 23.0)).Run();

    EXPECT_DOUBLE_EQ(result._gameHours, 24.0);
    // One hour played at 60 ticks a second; the 23 hours away do not tick.
    EXPECT_EQ(result._ticks, 60u * 3600u);
    // Stops the test if there is no period, because the next lines read the first entry.
    ASSERT_EQ(result._awayPeriods.size(), 1u);
    // The day begins with play and ends with the absence: the hour from 0 to 1 is played, the
    // hours from 1 to 24 are away.
    EXPECT_DOUBLE_EQ(result._awayPeriods[0]._startHours, 1.0);
    EXPECT_DOUBLE_EQ(result._awayPeriods[0]._endHours, 24.0);
    // One absence pays once, however long it lasts.
    EXPECT_EQ(result._activity._offlinePayments, 1u);
    EXPECT_GE(result._playerLevel, 5) << "an hour of play reaches a few levels";
    EXPECT_GT(result._activity._merges, 0u);
    EXPECT_GT(result._activity._eggsBoughtWithSC, 0u);
    // Levels are reached in order and the last one reached is the final player level.
    double previous = 0.0;
    // The table is indexed by level and starts at level 0, so the final level itself is included
    // in the loop.
    for (int32_t level = 0; level <= result._playerLevel; ++level) {
        const double at = result._levelReachedHours[static_cast<size_t>(level)];
        ASSERT_NE(at, SimResult::NOT_REACHED) << "level " << level;
        // Equal times are allowed, since one gain of points can pass more than one level.
        EXPECT_GE(at, previous);
        previous = at;
    }
    // Levels above the final one must keep the marker value; a real time there would claim a level
    // that the player never had.
    for (int32_t level = result._playerLevel + 1; level < CoreConstants::MAX_LEVELS; ++level) {
        EXPECT_EQ(result._levelReachedHours[static_cast<size_t>(level)], SimResult::NOT_REACHED);
    }
}

TEST(Simulation, JsonLineHasTheDocumentedMembersInOrder) {
    const SimResult result = Simulation(ShortRun(0.25)).Run();
    const std::string text = FormatJsonLine(result);
    // One result is one line, and the text carries no line break of its own, not even at the end.
    // Whoever writes several results has to separate them.
    EXPECT_EQ(text.find('\n'), std::string::npos);

    // The plain JSON type sorts its keys, which would hide a wrong order; the ordered one keeps
    // them as written.
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"gameHours", "playerLevel", "points", "hardCurrency", "skillPoints",
                                              "ticks", "wallSeconds"}));
    EXPECT_TRUE(line["gameHours"].is_number());
    EXPECT_DOUBLE_EQ(line["gameHours"].get<double>(), 0.25);
    EXPECT_TRUE(line["playerLevel"].is_number_integer());
    EXPECT_EQ(line["playerLevel"].get<int>(), result._playerLevel);
    ASSERT_TRUE(line["points"].is_string());
    // Points travel as text made of two whole numbers with a semicolon between them, the second of
    // which may be negative. Parsing the text back must give exactly the value in the result, so
    // nothing is lost on the way.
    EXPECT_TRUE(std::regex_match(line["points"].get<std::string>(), std::regex("[0-9]+;-?[0-9]+")));
    EXPECT_EQ(LInt::ParsePacked(line["points"].get<std::string>()), result._points);
    EXPECT_TRUE(line["hardCurrency"].is_number_integer());
    EXPECT_TRUE(line["skillPoints"].is_number_integer());
    // A quarter of an hour is 900 seconds, which at 60 ticks a second makes 54000 ticks.
    EXPECT_EQ(line["ticks"].get<uint64_t>(), 60u * 900u);
    EXPECT_GE(line["wallSeconds"].get<double>(), 0.0);
}

TEST(Simulation, CsvAndChartAreWrittenAndWellFormed) {
    const fs::path dir = fs::temp_directory_path() / ("bw-sim-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two hours of play and 22 away, so that the CSV contains a row for the time away as well as
    // rows from play.
    const SimResult result = Simulation(ShortRun(24.0, 3, 22.0)).Run();
    WriteCsvFile(result, (dir / "run.csv").string());
    WriteSvgPlotFile(result, (dir / "run.svg").string());
    WriteMarkdownFile(result, (dir / "run.md").string());

    // The level table has a row for every level, reached or not.
    std::ifstream markdown(dir / "run.md");
    size_t tableRows = 0;
    // Counts the lines that begin with a bar and a space. The expected number is one heading plus
    // one row per level, so the separator line under the heading must not begin that way, and
    // neither may any other table in the report.
    for (std::string row; std::getline(markdown, row);) tableRows += row.starts_with("| ") ? 1 : 0;
    EXPECT_EQ(tableRows, 1u + static_cast<size_t>(CoreConstants::MAX_LEVELS));

    std::ifstream csv(dir / "run.csv");
    std::string header;
    // Reading the heading first leaves only data rows for the loop, whose count is then compared
    // with the number of samples.
    std::getline(csv, header);
    EXPECT_EQ(header, "gameHours,playerLevel,points,pointsLog10,productionPerSecond,hardCurrency,skillPoints,event");
    size_t rows = 0;
    double previousHours = -1.0;
    bool sawOffline = false;
    for (std::string row; std::getline(csv, row); ++rows) {
        // Eight columns mean seven commas in every row, even where the event at the end is empty.
        // A number written with a decimal comma would show up here.
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 7) << row;
        const double hours = std::stod(row.substr(0, row.find(',')));
        // Times may repeat but not go back, as an event can share its time with another sample.
        // The start value of -1 lets the first row begin at 0.
        EXPECT_GE(hours, previousHours) << row;
        previousHours = hours;
        sawOffline = sawOffline || row.ends_with(",offline");
    }
    EXPECT_EQ(rows, result._samples.size());
    EXPECT_TRUE(sawOffline);

    std::ifstream svgFile(dir / "run.svg");
    const std::string svg((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    // A quick check that needs no parser: each opening bracket has its closing one. It still runs
    // where python3 is missing and the stricter check is skipped.
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '<'), std::count(svg.begin(), svg.end(), '>'));
    EXPECT_NE(svg.find("points (log scale)"), std::string::npos);
    EXPECT_NE(svg.find("player level"), std::string::npos);
    EXPECT_NE(svg.find(">1K<"), std::string::npos) << "the points axis speaks the game's notation";
    // An independent XML parser has the last word on well-formedness.
    if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) {
        // The skip leaves the test at once, so the folder has to be removed before it.
        fs::remove_all(dir);
        GTEST_SKIP() << "python3 is not available to parse the chart";
    }
    // The script exits with 0 if the file parses, its root element is an svg and it holds exactly
    // two polylines, one for the points and one for the player level. The parser puts the
    // namespace in front of each tag, which is why the root is compared by its ending and the
    // polylines by their full name.
    const std::string check = "python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
                              "sys.exit(0 if r.tag.endswith(\"svg\") and len(r.findall(\".//{http://www.w3.org/2000/svg}polyline\")) == 2 else 1)' " +
                              (dir / "run.svg").string();
    EXPECT_EQ(std::system(check.c_str()), 0);
    fs::remove_all(dir);
}

TEST(Simulation, DataFolderReplacesTheShippedTuning) {
    // Remembered before any run, because a run with its own data folder points the loader
    // elsewhere for a while. The last check compares against it.
    const fs::path rootBefore = GameDatabaseLoaderBase::GetAssetsRoot();
    const SimResult shipped = Simulation(ShortRun(0.25)).Run();

    AssetsCopy assets;
    nlohmann::json descriptors = assets.Read("MergeElementDescriptors");
    // Raises the initial production so far that a quarter of an hour is enough to reach a higher
    // level than with the shipped values. If both levels came out equal, the changed folder would
    // not have been read.
    descriptors["_data"]["_generalProperties"]["_initProduction"] = {{"_value", 250000}, {"_level", 0}};
    assets.Write("MergeElementDescriptors", descriptors);
    SimOptions options = ShortRun(0.25);
    options._dataDir = assets.Root().string();
    const SimResult richer = Simulation(options).Run();
    // The Data folder itself is accepted as well.
    options._dataDir = (assets.Root() / "Data").string();
    const SimResult richerAgain = Simulation(options).Run();

    EXPECT_GT(richer._playerLevel, shipped._playerLevel);
    // Naming the folder above Data or Data itself must lead to the same files, and so to the same
    // game.
    EXPECT_EQ(WithoutWallSeconds(FormatJsonLine(richer)), WithoutWallSeconds(FormatJsonLine(richerAgain)));
    EXPECT_EQ(GameDatabaseLoaderBase::GetAssetsRoot(), rootBefore) << "the run leaves the assets root as it found it";
}

// Separates two failures. A folder that does not exist is a wrong argument and throws
// std::invalid_argument; a folder with a damaged database throws DatabaseLoadError, whose message
// must name the database so that the user knows which file to mend.
TEST(Simulation, BadDataFoldersStopTheRunWithAReason) {
    AssetsCopy assets;
    SimOptions options = ShortRun(0.1);

    options._dataDir = (assets.Root() / "nowhere").string();
    EXPECT_THROW(Simulation(options).Run(), std::invalid_argument);

    std::ofstream(assets.Root() / "Data" / "SkillTreeDB.json") << "{ not json";
    options._dataDir = assets.Root().string();
    try {
        Simulation(options).Run();
        // Reached when no exception came. It records the failure and returns from the test without
        // throwing, so the handler below is not involved.
        FAIL() << "a malformed database was read";
    } catch (const DatabaseLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("SkillTreeDB"), std::string::npos) << error.what();
    }
}

// Guards the shipped data, not the checker: a change to the tables that breaks a rule fails here.
// Each problem is reported as a failure of its own, so one run lists them all.
TEST(SimContentCheck, ShippedContentKeepsEveryRule) {
    DataBase database;
    database.Load();
    const std::vector<std::string> problems = CheckGameContent(database);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// Returns a reference into the database, so a change made through it is what the content check
// sees. The first perk of the type is taken. A tree without one throws, because there is nothing a
// reference could point to.
SkillPerk& PerkOfType(DataBase& d, SkillPerk::SkillType type) {
    for (SkillPerk& perk : d._skillTree._skillTreeDB._skillTreeDB) {
        if (perk._type == type) return perk;
    }
    throw std::logic_error("the shipped tree has no perk of this type");
}
SkillPerk& ArenaPerk(DataBase& d) { return PerkOfType(d, SkillPerk::ArenaCapacity); }
SkillPerk& LevelUpPerk(DataBase& d) { return PerkOfType(d, SkillPerk::LevelUp); }

// Each case damages one table of an otherwise good database and expects the check to say so. The
// text is a part of the message, so wording around it may change. Both perk cases use 1e30, far
// above the largest 32-bit integer, 2147483647; the number in the reports shows that the value was
// limited and not wrapped around.
TEST(SimContentCheck, FindsBrokenTables) {
    struct Case {
        const char* what;
        // The changes are lambdas without captures, which convert to plain function pointers.
        void (*change)(DataBase&);
        const char* expected;
    };
    const Case cases[] = {
        {"booster gap", [](DataBase& d) { d._mergeElementsDescriptorsDB._data._boosters._boosters[0]._booster.erase(
                                               d._mergeElementsDescriptorsDB._data._boosters._boosters[0]._booster.begin()); },
         "has no level 0"},
        {"arena beyond the strip", [](DataBase& d) { d._mergeElementsDescriptorsDB._data._arenaProperties._defaultCapacity = 16; },
         "more than the 16 places"},
        {"level-up rows", [](DataBase& d) { d._levelsDB._levelUpRewardDB.resize(1); }, "level-up table has 1 rows"},
        {"offline order", [](DataBase& d) { std::swap(d._miscGameplayDB._offlineEarningsDB.front(), d._miscGameplayDB._offlineEarningsDB.back()); },
         "out of order"},
        {"small tree", [](DataBase& d) { d._skillTree._skillTreeDB._skillTreeDB.resize(3); }, "fewer than 20"},
        // Perk values past the integers are reported, not converted into nonsense.
        {"huge arena perk", [](DataBase& d) { ArenaPerk(d)._value = 1e30f; }, "arena capacity to 2147483"},
        {"huge level-up perk", [](DataBase& d) { LevelUpPerk(d)._value = 1e30f; }, "row 2147483647"},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so that the damage of one case cannot cause the message
        // expected by the next.
        DataBase database;
        database.Load();
        c.change(database);
        const std::vector<std::string> problems = CheckGameContent(database);
        // One change can break several rules, so the expected message may stand anywhere in the
        // list.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << c.what;
    }
}

// Goes from a full command line, through arguments that must be refused, to values at the edge of
// what is accepted.
TEST(SimOptions, ParsesTheCommandLine) {
    const SimOptions options = ParseSimOptions({"--hours", "36", "--seed", "9", "--away-hours", "12", "--csv", "a.csv",
                                                "--plot", "b.svg", "--data", "dir"});
    EXPECT_DOUBLE_EQ(options._hours, 36.0);
    EXPECT_EQ(options._seed, 9u);
    EXPECT_DOUBLE_EQ(options._awayHours, 12.0);
    EXPECT_EQ(options._csvPath, "a.csv");
    EXPECT_EQ(options._plotPath, "b.svg");
    EXPECT_EQ(options._dataDir, "dir");
    // Leaving the option out gives 16 hours away, even for a run of one hour: the two values are
    // not checked against each other.
    EXPECT_DOUBLE_EQ(ParseSimOptions({"--hours", "1"})._awayHours, 16.0);

    const std::vector<std::vector<std::string>> bad = {
        {},                               // --hours is required
        {"--hours"},                      // no value
        {"--hours", "abc"},
        {"--hours", "0"},
        {"--hours", "1", "--seed", "-3"},
        {"--hours", "1", "--away-hours", "24"},
        {"--hours", "1", "--colour", "red"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(ParseSimOptions(args), std::invalid_argument) << ::testing::PrintToString(args);
    }
    // The edges belong to the accepted range: 1000 ticks a second, the largest 64-bit seed and no
    // time away. A seed that went through a double on its way would lose its last digits here.
    EXPECT_DOUBLE_EQ(ParseSimOptions({"--hours", "0.5", "--ticks-per-second", "1000"})._ticksPerSecond, 1000.0);
    EXPECT_EQ(ParseSimOptions({"--hours", "1", "--seed", "18446744073709551615"})._seed, 18446744073709551615u);
    EXPECT_DOUBLE_EQ(ParseSimOptions({"--hours", "1", "--away-hours", "0"})._awayHours, 0.0);
}

TEST(SimOptions, ValuesOutOfRangeAreRefusedWithTheRange) {
    // Pairs the arguments with a part of the message, which must state the accepted range. "nan"
    // and "inf" are readable as numbers but are no usable length, 1e400 is too large for a double,
    // and " 5" has a leading space that many number parsers would skip. The refused seed is one
    // above the largest 64-bit value.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--hours", "-1"}, "above 0"},
        {{"--hours", "nan"}, "above 0"},
        {{"--hours", "inf"}, "above 0"},
        {{"--hours", "1e400"}, "above 0"},
        {{"--hours", " 5"}, "above 0"},
        {{"--hours", "1", "--away-hours", "-0.5"}, "from 0 up to (not including) 24"},
        {{"--hours", "1", "--away-hours", "24"}, "from 0 up to (not including) 24"},
        {{"--hours", "1", "--ticks-per-second", "0.5"}, "from 1 to 1000"},
        {{"--hours", "1", "--ticks-per-second", "1001"}, "from 1 to 1000"},
        {{"--hours", "1", "--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--hours", "1", "--seed", "1.5"}, "from 0 to 18446744073709551615"},
        // A second value would replace the first without a word.
        {{"--hours", "1", "--hours", "2"}, "more than once"},
        {{"--hours", "1", "--seed", "1", "--seed", "2"}, "more than once"},
    };
    for (const auto& [args, says] : refused) {
        SCOPED_TRACE(::testing::PrintToString(args));
        try {
            ParseSimOptions(args);
            // Records the failure and goes on, so that one wrongly accepted line does not hide the
            // others.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// Minutes are cut, not rounded: 23.99 hours are 23 hours and 59.4 minutes and read 23:59. From 24
// hours on the days come first, so 24 * 59 + 5.25 hours read as 59 days and 05:15.
TEST(SimReport, GameTimesReadAsClockOrDays) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "00:00"}, {0.5, "00:30"}, {23.99, "23:59"}, {24.0, "1d 00:00"}, {24 * 59 + 5.25, "59d 05:15"}};
    for (const auto& [hours, text] : cases) EXPECT_EQ(FormatGameTime(hours), text) << hours;
}

}  // namespace
}  // namespace bramblewick
