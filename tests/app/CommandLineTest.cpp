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

} // namespace
