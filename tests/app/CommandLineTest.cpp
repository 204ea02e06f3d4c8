#include "RunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using AppTest::RunTumbledome;

std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("td-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(CommandLine, HeadlessRunPrintsTheReportWithTheLoopFigures) {
    const auto r = RunTumbledome({"--headless", "--frames", "90", "--seed", "5", "--report", "-", "--data-dir",
                                  TempDataDir("report")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 90);
    EXPECT_EQ(report["seed"], 5);
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 1.5, 1e-3);
    EXPECT_TRUE(report["wallSeconds"].is_number());
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["warnings"], 0);
}

TEST(CommandLine, SizesAtTheEndsOfTheRangeAreAccepted) {
    for (const char* size : {"64x64", "8192x64", "64X8192"}) {
        const auto r = RunTumbledome({"--headless", "--frames", "1", "--size", size, "--data-dir", TempDataDir("size")});
        EXPECT_EQ(r.status, 0) << size << ": " << r.err;
    }
}

TEST(CommandLine, BadFlagsAndValuesPrintOneLineAndExitWithStatus2) {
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
        // Nothing to idle in a window a person steers.
        {"--idle"},
        // Checked before the first frame, not after every match has played.
        {"--headless", "--matches", "1000", "--report", "/nonexistent/folder/report.json"},
    };
    for (const auto& args : cases) {
        const auto r = RunTumbledome(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

} // namespace

namespace {

TEST(CommandLine, VersionAndHelpExitWithStatus0AndHelpGivesEveryRange) {
    const auto version = RunTumbledome({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tumbledome ")) << version.out;
    const auto help = RunTumbledome({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"--version", "--seed UINT64", "0..18446744073709551615", "0..1000000", "0..100000000",
                             "--at SECONDS", "0..3600", "64..8192", "--data-dir DIR", "TUMBLEDOME_ASSETS"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << " not in:\n" << help.out;
    }
}

TEST(CommandLine, TheLargestSeedIsUsedAsGivenAndAFileThatIsNoFontExitsWith3) {
    const auto dir = std::filesystem::path(TempDataDir("seed-font"));
    const auto r = RunTumbledome({"--headless", "--frames", "1", "--seed", "18446744073709551615", "--report", "-",
                                  "--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["seed"].get<std::uint64_t>(), 18446744073709551615ull);

    std::filesystem::create_directories(dir);
    const auto font = dir / "font.ttf";
    std::ofstream(font) << "not a font at all, only words";
    const auto bad = RunTumbledome({"--headless", "--frames", "1", "--font", font.string(), "--data-dir", dir.string()});
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find(font.string() + ": not a usable font"), std::string::npos) << bad.err;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, TheSameSeedGivesTheSameMatchesInTwoRuns) {
    std::vector<nlohmann::json> matches;
    for (const char* name : {"seed-a", "seed-b"}) {
        const auto r = RunTumbledome({"--headless", "--seed", "9", "--matches", "1", "--report", "-", "--data-dir",
                                      TempDataDir(name)});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        ASSERT_EQ(report["matches"].size(), 1u);
        EXPECT_EQ(report["errors"], 0);
        matches.push_back(report["matches"]);
    }
    EXPECT_EQ(matches[0], matches[1]);
}

TEST(CommandLine, BrokenAuthoredDataStopsTheStartWithTheFileAndStatus3) {
    const auto dir = std::filesystem::path(TempDataDir("broken"));
    std::filesystem::create_directories(dir);
    const auto config = dir / "config.json";
    std::ofstream(config) << R"({"gameRoundDuration": "abc"})";
    const auto r = RunTumbledome({"--headless", "--frames", "1", "--config", config.string(), "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("config.json"), std::string::npos);
    EXPECT_NE(r.err.find("gameRoundDuration"), std::string::npos);
}

// Each file of a copy of the shipped assets broken in turn: the start stops with status 3
// and one message naming the file, the place and what was expected, never a crash.
TEST(CommandLine, EveryKindOfBrokenAuthoredFileExitsWithStatus3NamingFileAndPlace) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(TempDataDir("broken-assets")) / "assets";
    const auto shipped = [](const std::string& file) {
        std::ifstream in(fs::path(TD_SOURCE_DIR) / "assets" / file);
        return nlohmann::json::parse(in);
    };
    nlohmann::json noTable = shipped("config/game_config.json");
    noTable.erase("gameActions");
    nlohmann::json highRamp = shipped("arena/default_arena.json");
    highRamp["profile"].back() = {17.5, 2e9};
    struct Case {
        std::string file;
        std::string content;
        std::vector<std::string> expected; // parts of the message, in order
    };
    const std::vector<Case> cases = {
        {"config/game_config.json", R"({"characterDrag": 1e400})", {"game_config.json: line 1, column 19", "number overflow"}},
        {"config/game_config.json", noTable.dump(), {"game_config.json: key \"gameActions.GiveBomb\"", "missing"}},
        {"animators/character.json", std::string(200000, '['), {"character.json: line 1, column 65", "nested at most 64"}},
        {"arena/default_arena.json", highRamp.dump(), {"default_arena.json: key \"profile[11]\"", "height in -50..50"}},
        {"names/opponents.txt", "Ada\nZo\xc3\n", {"opponents.txt: line 2", "UTF-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(fs::path(TD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        std::ofstream(assets / c.file, std::ios::binary | std::ios::trunc) << c.content;
        const auto r = RunTumbledome({"--headless", "--matches", "1", "--report", "-", "--assets", assets.string(),
                                      "--data-dir", (assets.parent_path() / "data").string()});
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        std::size_t at = 0;
        for (const std::string& part : c.expected) {
            at = r.err.find(part, at);
            EXPECT_NE(at, std::string::npos) << "\"" << part << "\" not in: " << r.err;
            if (at == std::string::npos) break;
        }
    }
    fs::remove_all(assets.parent_path());
}

} // namespace
