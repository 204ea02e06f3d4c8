// Recorded matches played back: the same report, in a fresh process and in runtimes one
// after another in one process; replays of other files or damaged ones are refused.
#include "RunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using AppTest::RunTumbledome;

TEST(Replay, RecordedMatchesPlayBackToTheirReportsAloneAndRunAfterRun) {
    for (const AppTest::SampleRun& c : AppTest::SampleRuns()) {
        SCOPED_TRACE(c.name);
        const fs::path dir = AppTest::FreshTestDir(c.name);
        const fs::path file = dir / "match.tdreplay";
        std::vector<std::string> record = {"--headless", "--report",   "-", "--data-dir", (dir / "data").string(),
                                           "--record",   file.string()};
        record.insert(record.end(), c.args.begin(), c.args.end());
        const auto recorded = RunTumbledome(record);
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        const nlohmann::json expected = AppTest::ReportWithoutWallTime(recorded.out);

        std::vector<std::string> replay = {"--headless", "--report",   "-", "--data-dir", (dir / "again").string(),
                                           "--replay",   file.string()};
        for (std::size_t i = 0; i + 1 < c.args.size(); ++i) {
            if (c.args[i] == "--arena") replay.insert(replay.end(), {"--arena", c.args[i + 1]});
        }
        const auto alone = RunTumbledome(replay);
        ASSERT_EQ(alone.status, 0) << alone.err;
        EXPECT_EQ(AppTest::ReportWithoutWallTime(alone.out), expected);

        replay.insert(replay.end(), {"--runs", "2"});
        const auto runs = RunTumbledome(replay);
        ASSERT_EQ(runs.status, 0) << runs.err;
        const auto report = nlohmann::json::parse(runs.out);
        ASSERT_EQ(report["runs"].size(), 2u);
        for (const auto& run : report["runs"]) EXPECT_EQ(AppTest::ReportWithoutWallTime(run), expected);
        // The player's save is the recording's, untouched by playing it back.
        EXPECT_FALSE(fs::exists(dir / "again" / "preferences.db"));
        fs::remove_all(dir);
    }
}

TEST(Replay, AReplayOfOtherFilesOrADamagedOneIsRefusedWithStatus3) {
    const fs::path dir = AppTest::FreshTestDir("refused");
    const fs::path file = dir / "match.tdreplay";
    const auto recorded = RunTumbledome({"--headless", "--seed", "2", "--matches", "1", "--data-dir",
                                         (dir / "data").string(), "--record", file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // Nothing else is kept but the last twenty matches, and this one is among them.
    ASSERT_EQ(std::distance(fs::directory_iterator(dir / "data" / "replays"), fs::directory_iterator{}), 1);

    // Another tuning file (here the same values and one byte more): it might play another
    // match, so the replay is not played.
    std::ifstream in(fs::path(TD_SOURCE_DIR) / "assets" / "config" / "game_config.json");
    std::string tuning((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tuning.push_back('\n');
    std::ofstream(dir / "tuning.json") << tuning;
    const auto other = RunTumbledome({"--headless", "--replay", file.string(), "--config",
                                      (dir / "tuning.json").string(), "--data-dir", (dir / "data").string()});
    EXPECT_EQ(other.status, 3);
    EXPECT_NE(other.err.find("the tuning file " + (dir / "tuning.json").string() + " differs"), std::string::npos)
        << other.err;
    EXPECT_EQ(other.err.find("arena"), std::string::npos) << other.err;

    std::ifstream replayIn(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(replayIn)), std::istreambuf_iterator<char>());
    std::string flipped = bytes;
    flipped[100] = static_cast<char>(flipped[100] ^ 0x10);
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut", bytes.substr(0, bytes.size() / 2)},
        {"flipped", flipped},
        {"empty", ""},
    };
    for (const auto& [name, content] : damaged) {
        const fs::path bad = dir / (name + ".tdreplay");
        std::ofstream(bad, std::ios::binary) << content;
        const auto r = RunTumbledome({"--headless", "--replay", bad.string(), "--data-dir", (dir / "data").string()});
        EXPECT_EQ(r.status, 3) << name;
        EXPECT_NE(r.err.find(bad.string() + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not played"), std::string::npos) << r.err;
    }
    // A replay is its own seed and matches.
    EXPECT_EQ(RunTumbledome({"--headless", "--replay", file.string(), "--seed", "4"}).status, 2);
    EXPECT_EQ(RunTumbledome({"--headless", "--replay", file.string(), "--matches", "2"}).status, 2);
    fs::remove_all(dir);
}

} // namespace
