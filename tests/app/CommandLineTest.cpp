/*
 * Runs the game as a separate program with chosen arguments and checks what a caller sees: exit
 * status, standard output and standard error. Status 0 means the run did what was asked, 2 that
 * the command line or its data folder was refused, and 3 that a font or authored file could not be
 * used. Tests that need files build them under a temporary folder named for the test process and
 * hand the paths over as flags. Nearly all the runs are headless, and a report sent to "-" is read
 * back from standard output as JSON.
 */
#include "RunProcess.h"
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

using AppTest::RunTumbledome;

// Gives a path that does not exist yet: whatever an earlier process with the same id left there is
// deleted, and creating the folder is left to the caller or the game. The process id keeps test
// processes running side by side apart. A second call with the same name in one process wipes what
// the first caller put there.
std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("td-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(CommandLine, HeadlessRunPrintsTheReportWithTheLoopFigures) {
    const auto r = RunTumbledome(
        {"--headless", "--frames", "90", "--seed", "5", "--report", "-", "--data-dir", TempDataDir("report")});
    // A fatal check, because parsing the output of a failed run would throw and hide the message
    // in r.err.
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of standard output must be one JSON document: the parser throws on any other text
    // before or after it.
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 90);
    EXPECT_EQ(report["seed"], 5);
    // Simulated time follows the frame count and not the clock: 90 frames at 60 a second make 1.5
    // seconds, however long the run took.
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 1.5, 1e-3);
    EXPECT_TRUE(report["wallSeconds"].is_number());
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["warnings"], 0);
}

TEST(CommandLine, BadFlagsAndValuesPrintOneLineAndExitWithStatus2) {
    // Several values sit just outside a limit: 63 and 8193 against a side of 64..8192, and
    // 18446744073709551616, which is 2^64, one more than an unsigned 64-bit seed can hold. 1e999
    // is too large for a double, and "nan" would slip through a plain pair of range comparisons,
    // since every ordering comparison with it is false.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seed", "x"},
        {"--matches", "-2"},
        {"--config", "/nonexistent/config.json"},
        {"--size", "1280"},
        {"--size", "1280x"},
        {"--size", "x720"},
        {"--size", "63x720"},
        {"--size", "1280x8193"},
        {"--size", "-1280x720"},
        {"--size", "1280x720x3"},
        {"--size", "12.5x720"},
        {"--size", ""},
        {"--data-dir", ""},
        {"--at", "nan"},
        {"--menu-seconds", "nan"},
        {"--at", "1e999"},
        {"--seed", "18446744073709551616"},
        {"--seed", "-1"},
        // Flags that mean nothing in the run asked for, and values given to switches.
        {"--headless", "--tester"},
        {"--headless", "--show", "pause"},
        {"--headless", "--size", "64x64"},
        {"--headless", "--at", "2"},
        {"--at", "2"},
        {"--menu-seconds", "1"},
        {"--moment", "pass"},
        {"--show", "settings"},
        {"--headless=yes"},
        {"--headless=no", "--frames", "1"},
        {"--tester=1"},
        // Nothing to idle in a window a person steers.
        {"--idle"},
        {"--idle=1", "--headless"},
        // Checked before the first frame, not after every match has played.
        {"--headless", "--matches", "1000", "--report", "/nonexistent/folder/report.json"},
    };
    for (const auto& args : cases) {
        const auto r = RunTumbledome(args);
        // Some cases hold a single argument, so the second is put in the failure text only when
        // there is one.
        EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // Counting newlines pins the message to one finished line: a usage text after it, or a
        // missing line end, would fail.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

} // namespace

namespace {

// A second game on a data folder that a game already uses would play against that game's
// save: it is refused before it opens the store, and the folder is free again once the
// first game has ended.
TEST(CommandLine, ASecondGameOnADataFolderInUseExitsWithStatus2) {
    const std::filesystem::path dir = TempDataDir("locked");
    // The lock is taken by the test itself before any game has run here, so the folder has to be
    // made first.
    std::filesystem::create_directories(dir);
    {
        // Lives only to the end of this block. The run after the block needs the folder free, so
        // moving this declaration out would make that run fail.
        Engine::DataDirectoryLock first;
        long holder = 0;
        std::string problem;
        ASSERT_EQ(first.Take(dir, holder, problem), Engine::DataDirectoryLock::Outcome::Held) << problem;
        const auto second = RunTumbledome({"--headless", "--frames", "1", "--data-dir", dir.string()});
        EXPECT_EQ(second.status, 2);
        // The holder named in the message is the process that took the lock, here the test and not
        // the game being started, hence getpid().
        EXPECT_NE(
            second.err.find(dir.string() + " is in use by another game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
            << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
        // The missing store shows that the refusal came before anything was written to the folder.
        EXPECT_FALSE(std::filesystem::exists(dir / "preferences.db"));
    }
    const auto alone = RunTumbledome({"--headless", "--frames", "1", "--data-dir", dir.string()});
    EXPECT_EQ(alone.status, 0) << alone.err;
    // Taking the lock once more shows that the finished game did not leave the folder held.
    Engine::DataDirectoryLock after;
    long holder = 0;
    std::string problem;
    EXPECT_EQ(after.Take(dir, holder, problem), Engine::DataDirectoryLock::Outcome::Held) << "held by " << holder;
    std::filesystem::remove_all(dir);
}

// Without HOME and XDG_DATA_HOME there is no user data folder: the save would land in
// whatever folder the game was started from, so the start asks for --data-dir instead.
TEST(CommandLine, NoHomeAndNoDataHomeAsksForADataFolder) {
    const std::filesystem::path dir = TempDataDir("no-home");
    std::filesystem::create_directories(dir);
    // Copies the value, since the pointer from getenv may not survive a later change to the
    // environment. An empty optional means the variable was unset, which differs from set but
    // empty, so the restore below leaves it unset.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = keep("HOME"), dataHome = keep("XDG_DATA_HOME");
    const auto cwd = std::filesystem::current_path();
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // The run starts in an empty folder, so that a save landing in the working folder would be
    // noticed by the is_empty check.
    std::filesystem::current_path(dir);
    const auto r = RunTumbledome({"--headless", "--frames", "1"});
    // The working folder and both variables are put back before any check, as they belong to the
    // whole test process and later tests would inherit the change.
    std::filesystem::current_path(cwd);
    if (home) ::setenv("HOME", home->c_str(), 1);
    if (dataHome) ::setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("pass --data-dir DIR"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing is made in the working folder";
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, VersionAndHelpExitWithStatus0AndHelpGivesEveryRange) {
    const auto version = RunTumbledome({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tumbledome ")) << version.out;
    const auto help = RunTumbledome({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each part is searched from the start of the text, so the order of the help's entries is
    // free, but the wording of the ranges is fixed.
    for (const char* part : {"--version", "--seed UINT64", "0..18446744073709551615", "0..1000000", "0..100000000",
                             "--at SECONDS", "0..3600", "64..8192", "--data-dir DIR", "TUMBLEDOME_ASSETS"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << " not in:\n" << help.out;
    }
}

TEST(CommandLine, TheLargestSeedIsUsedAsGivenAndAFileThatIsNoFontExitsWith3) {
    const auto dir = std::filesystem::path(TempDataDir("seed-font"));
    const auto r = RunTumbledome(
        {"--headless", "--frames", "1", "--seed", "18446744073709551615", "--report", "-", "--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // 2^64 - 1 has no exact double: passing through one would round it up to 2^64, and a signed
    // 64-bit value would hold -1. Reading it as uint64_t compares every digit.
    EXPECT_EQ(nlohmann::json::parse(r.out)["seed"].get<std::uint64_t>(), 18446744073709551615ull);

    std::filesystem::create_directories(dir);
    const auto font = dir / "font.ttf";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the game starts.
    std::ofstream(font) << "not a font at all, only words";
    const auto bad =
        RunTumbledome({"--headless", "--frames", "1", "--font", font.string(), "--data-dir", dir.string()});
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find(font.string() + ": not a usable font"), std::string::npos) << bad.err;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, TheSameSeedGivesTheSameMatchesInTwoRuns) {
    std::vector<nlohmann::json> matches;
    // Each run gets a data folder of its own, so the second does not start from a save left by the
    // first.
    for (const char* name : {"seed-a", "seed-b"}) {
        const auto r = RunTumbledome(
            {"--headless", "--seed", "9", "--matches", "1", "--report", "-", "--data-dir", TempDataDir(name)});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        ASSERT_EQ(report["matches"].size(), 1u);
        EXPECT_EQ(report["errors"], 0);
        // Only the matches are compared, because the report also holds wallSeconds, which differs
        // from run to run.
        matches.push_back(report["matches"]);
    }
    EXPECT_EQ(matches[0], matches[1]);
}

TEST(CommandLine, BrokenAuthoredDataStopsTheStartWithTheFileAndStatus3) {
    const auto dir = std::filesystem::path(TempDataDir("broken"));
    std::filesystem::create_directories(dir);
    const auto config = dir / "config.json";
    // Valid JSON with a string as the value, so it is the check of the key's type that must fail,
    // not the parser.
    std::ofstream(config) << R"({"gameRoundDuration": "abc"})";
    const auto r =
        RunTumbledome({"--headless", "--frames", "1", "--config", config.string(), "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("config.json"), std::string::npos);
    EXPECT_NE(r.err.find("gameRoundDuration"), std::string::npos);
}

// Each file of a copy of the shipped assets broken in turn: the start stops with status 3
// and one message naming the file, the place and what was expected, never a crash.
TEST(CommandLine, EveryKindOfBrokenAuthoredFileExitsWithStatus3NamingFileAndPlace) {
    namespace fs = std::filesystem;
    // The copy sits one level down, which leaves room beside it for the data folder; removing the
    // parent at the end clears both.
    const fs::path assets = fs::path(TempDataDir("broken-assets")) / "assets";
    const auto shipped = [](const std::string& file) {
        std::ifstream in(fs::path(TD_SOURCE_DIR) / "assets" / file);
        return nlohmann::json::parse(in);
    };
    nlohmann::json noTable = shipped("config/game_config.json");
    noTable.erase("gameActions");
    nlohmann::json highRamp = shipped("arena/default_arena.json");
    // Replaces the last profile point with one whose height, 2e9, is far outside -50..50. The
    // message expected below names profile[11], so it depends on the shipped profile having twelve
    // points.
    highRamp["profile"].back() = {17.5, 2e9};
    // One broken file and the message it must cause. The loop looks at remove first, then fixture,
    // and uses content only when neither is set, so an empty content with no fixture would write
    // an empty file.
    struct Case {
        std::string file;
        std::string content;               // the file's new content, or
        std::vector<std::string> expected; // parts of the message, in order
        std::string fixture = {};          // a file of tests/app/broken-assets/ as its content
        bool remove = false;               // or the file taken away
    };
    // The tags add 6 and 7 bytes to 1048576 spaces, so the file is 13 bytes over the limit while
    // still being well-formed XML.
    const std::string tooLarge = "<root>" + std::string(std::size_t{1} << 20, ' ') + "</root>";
    // Places are counted from 1. In {"characterDrag": 1e400} the brace, the quoted key of 15
    // characters, the colon and the space fill columns 1 to 18, so the number starts at 19. Of
    // 200000 opening brackets the 65th is the first beyond 64 levels. In the names, byte C3 opens
    // a two-byte UTF-8 character, but a line end follows it.
    const std::vector<Case> cases = {
        {"config/game_config.json",
         R"({"characterDrag": 1e400})",
         {"game_config.json: line 1, column 19", "number overflow"}},
        {"config/game_config.json", noTable.dump(), {"game_config.json: key \"gameActions.GiveBomb\"", "missing"}},
        {"animators/character.json",
         std::string(200000, '['),
         {"character.json: line 1, column 65", "nested at most 64"}},
        {"arena/default_arena.json", highRamp.dump(), {"default_arena.json: key \"profile[11]\"", "height in -50..50"}},
        {"names/opponents.txt", "Ada\nZo\xc3\n", {"opponents.txt: line 2", "UTF-8"}},
        {"names/opponents.txt",
         "",
         {"opponents.txt: line 2", "without control characters", "U+000B"},
         "names-control-character.txt"},
        {"names/opponents.txt", "", {"opponents.txt: ", "at least 7 different names", "got 1"}, "names-one.txt"},
        {"config/game_config.json", "", {"game_config.json: line 1, column 21", "NUL byte"}, "config-nul.json"},
        {"config/game_config.json",
         "",
         {"game_config.json: line 2, column 1", "expected valid JSON"},
         "config-trailing.json"},
        {"config/game_config.json",
         "",
         {"game_config.json: key \"gameActions.GiveBomb.points\"", "on line 3 and on line 4"},
         "config-duplicate-key.json"},
        {"ai/opponent.xml", "", {"opponent.xml: line 5", "malformed XML"}, "tree-malformed.xml"},
        {"ai/opponent.xml", "", {"opponent.xml: line 1", "malformed XML: No document element"}, "tree-empty.xml"},
        {"ai/opponent.xml", "", {"opponent.xml: line 5", "defined twice"}, "tree-duplicate.xml"},
        {"ai/opponent.xml",
         "",
         {"opponent.xml: line 5", "unknown node or task <ChaseEveryone>"},
         "tree-unknown-task.xml"},
        {"ai/opponent.xml", "", {"opponent.xml: line 3", "deeper than"}, "tree-nested-too-deep.xml"},
        {"ai/autopilot.xml", "", {"autopilot.xml: line 4", "unknown node or task <IsAlive>"}, "tree-unknown-task.xml"},
        {"ai/opponent.xml", tooLarge, {"opponent.xml: ", "an authored file may have at most 1048576 bytes"}},
        {"ai/opponent.xml", "", {"opponent.xml: ", "cannot be read"}, "", true},
        {"animators/camera.json",
         "",
         {"camera.json: key \"states\"", "a state \"Win\", which the game plays"},
         "camera-without-win.json"},
        {"animators/fade_cover.json",
         "",
         {"fade_cover.json: key \"states[0].behaviours[0].triggers\"", "a declared trigger, got \"\""},
         "fade-cover-resetting-trigger-named-empty.json"},
        {"animators/character.json",
         "",
         {"character.json: key \"parameters\"", "a float parameter \"VerticalVelocity\""},
         "character-vertical-velocity-as-int.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.fixture);
        // A fresh copy for each case, so that only one file is broken at a time and a message
        // cannot come from the case before.
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(fs::path(TD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        if (c.remove) {
            fs::remove(assets / c.file);
        } else if (!c.fixture.empty()) {
            // The shipped file is already at the target, and copy_file reports an error there
            // unless told to overwrite.
            fs::copy_file(fs::path(TD_SOURCE_DIR) / "tests" / "app" / "broken-assets" / c.fixture, assets / c.file,
                          fs::copy_options::overwrite_existing);
        } else {
            // Binary mode writes the bytes unaltered, which matters for the invalid UTF-8 and for
            // the exact size of the large file.
            std::ofstream(assets / c.file, std::ios::binary | std::ios::trunc) << c.content;
        }
        const auto r = RunTumbledome({"--headless", "--matches", "1", "--report", "-", "--assets", assets.string(),
                                      "--data-dir", (assets.parent_path() / "data").string()});
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        std::size_t at = 0;
        for (const std::string& part : c.expected) {
            // The search resumes where the last part was found, so parts must appear in the order
            // listed. After a miss the position is npos, from which nothing can be found, so the
            // loop stops and reports just the first missing part.
            at = r.err.find(part, at);
            EXPECT_NE(at, std::string::npos) << "\"" << part << "\" not in: " << r.err;
            if (at == std::string::npos) break;
        }
    }
    fs::remove_all(assets.parent_path());
}

} // namespace

namespace {

TEST(CommandLine, AnUnknownLanguageIsRefusedWithTheListAndAShippedOneMeansNothingHeadless) {
    const auto unknown = RunTumbledome({"--lang", "xx"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
    EXPECT_NE(unknown.err.find("unknown language xx"), std::string::npos) << unknown.err;
    for (const char* code : {"en", "fr", "de", "es", "pt-BR", "it", "tr", "pl"})
        EXPECT_NE(unknown.err.find(code), std::string::npos) << code << " not in: " << unknown.err;
    // A shipped code passes (also spelt as a locale), and then a run without a window refuses it.
    for (const char* code : {"pl", "PT_br"}) {
        // Status 2 comes back for an unknown code as well, so the text of the message is what
        // shows that the code was accepted: the complaint is about --lang in a headless run, not
        // about the language.
        const auto known = RunTumbledome({"--headless", "--frames", "1", "--lang", code});
        EXPECT_EQ(known.status, 2) << code;
        EXPECT_NE(known.err.find("--lang means nothing in a --headless run"), std::string::npos)
            << code << ": " << known.err;
    }
}

} // namespace
