// Runtimes one after another in one process play exactly as fresh processes do: nothing
// a runtime leaves behind (class-wide events, managers, the opponents' field, the data
// bank, the cached save, the log's counters) reaches the next one.
#include "RunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using AppTest::RunTumbledome;

TEST(Runs, EveryRunInOneProcessReportsWhatASeparateProcessReports) {
    for (const AppTest::SampleRun& c : AppTest::SampleRuns()) {
        const auto aloneDir = AppTest::FreshTestDir(c.name);
        const auto runsDir = AppTest::FreshTestDir(c.name + "-runs");
        std::vector<std::string> alone = {"--headless", "--report", "-", "--data-dir", aloneDir.string()};
        alone.insert(alone.end(), c.args.begin(), c.args.end());
        const auto separate = RunTumbledome(alone);
        ASSERT_EQ(separate.status, 0) << c.name << ": " << separate.err;
        const nlohmann::json expected = AppTest::ReportWithoutWallTime(separate.out);

        std::vector<std::string> together = {"--headless", "--runs",        "3", "--report", "-",
                                             "--data-dir", runsDir.string()};
        together.insert(together.end(), c.args.begin(), c.args.end());
        const auto runs = RunTumbledome(together);
        ASSERT_EQ(runs.status, 0) << c.name << ": " << runs.err;
        const nlohmann::json report = nlohmann::json::parse(runs.out);
        ASSERT_EQ(report["runs"].size(), 3u) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(AppTest::ReportWithoutWallTime(report["runs"][i]), expected) << c.name << ", run " << i + 1;
        }
        std::filesystem::remove_all(aloneDir);
        std::filesystem::remove_all(runsDir);
    }
}

TEST(Runs, RunsAreRefusedInAWindowAndOverAnEarlierRunsFolders) {
    const auto windowed = RunTumbledome({"--runs", "2", "--frames", "1"});
    EXPECT_EQ(windowed.status, 2) << windowed.err;
    EXPECT_NE(windowed.err.find("--runs"), std::string::npos) << windowed.err;

    // A folder of an earlier run is never emptied: the run stops before playing.
    const auto dir = AppTest::FreshTestDir("taken");
    std::filesystem::create_directories(dir / "run-2");
    const auto taken = RunTumbledome({"--headless", "--runs", "2", "--frames", "1", "--data-dir", dir.string()});
    EXPECT_EQ(taken.status, 2);
    EXPECT_NE(taken.err.find("run-2"), std::string::npos) << taken.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "run-2"));
    std::filesystem::remove_all(dir);
}

} // namespace
