// Replays and windows (SDL's offscreen driver): a replay watched in a window plays the
// recorded match, and the matches played in a window are recorded and play back headless
// to the window's report.
#include "RunProcess.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WatchReplay : public AppTest::ScreenshotFixture {
protected:
    WatchReplay() : ScreenshotFixture("td-watch") {}

    // Rounds of three seconds: a whole match in about twenty seconds of play.
    fs::path ShortRounds() const {
        std::ifstream in(fs::path(TD_SOURCE_DIR) / "assets" / "config" / "game_config.json");
        std::string tuning((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "\"gameRoundDuration\": ";
        const std::size_t at = tuning.find(key);
        EXPECT_NE(at, std::string::npos);
        tuning.replace(at + key.size(), tuning.find_first_of(",\n", at) - at - key.size(), "3");
        const auto config = dir_ / "short-rounds.json";
        std::ofstream(config) << tuning;
        return config;
    }
};

TEST_F(WatchReplay, AWatchedReplayPlaysTheRecordedMatch) {
    const auto config = ShortRounds();
    const auto file = dir_ / "match.tdreplay";
    const auto recorded =
        AppTest::RunTumbledome({"--headless", "--seed", "1", "--matches", "1", "--config", config.string(),
                                "--data-dir", (dir_ / "data").string(), "--report", "-", "--record", file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    const auto watched = AppTest::RunTumbledome({"--replay", file.string(), "--config", config.string(), "--data-dir",
                                                 (dir_ / "watch").string(), "--report", "-"});
    ASSERT_EQ(watched.status, 0) << watched.err;
    ASSERT_NE(watched.err.find("Watching the replay"), std::string::npos) << "not watched in a window: " << watched.err;
    auto expected = AppTest::ReportWithoutWallTime(recorded.out);
    auto got = AppTest::ReportWithoutWallTime(watched.out);
    // A machine without a sound device warns once in a window; the match is the same.
    expected.erase("warnings");
    got.erase("warnings");
    EXPECT_EQ(got, expected);
}

// The window's own run, steered through the screens as a person would be (the demo's
// autopilot writes the same stick a person's keys, mouse, finger or pad do, and presses
// the same controls), in windows of other shapes than a headless run's: their camera, so
// the stick's heading, is another.
TEST_F(WatchReplay, MatchesPlayedInAWindowAreKeptAndPlayBackHeadlessToTheWindowsReport) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const fs::path goals = fs::path(TD_SOURCE_DIR) / "assets" / "arena" / "goals.json";
    const std::vector<Case> cases = {
        {"first turn, landscape", {"--seed", "3", "--size", "320x240"}},
        {"goals arena, semi final, phone",
         {"--seed", "8", "--size", "216x468", "--stage", "2", "--arena", goals.string()}},
    };
    const auto config = ShortRounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = dir_ / c.args[1];
        fs::create_directories(dir);
        const auto data = dir / "data";
        std::vector<std::string> play = {"--autopilot",
                                         "--frames",
                                         "4200",
                                         "--config",
                                         config.string(),
                                         "--data-dir",
                                         data.string(),
                                         "--report",
                                         "-",
                                         "--record",
                                         (dir / "last.tdreplay").string()};
        play.insert(play.end(), c.args.begin(), c.args.end());
        const auto window = AppTest::RunTumbledome(play);
        ASSERT_EQ(window.status, 0) << window.err;
        const auto played = nlohmann::json::parse(window.out)["matches"];
        ASSERT_GE(played.size(), 2u) << "the run is meant to hold two matches";

        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(data / "replays")) kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        ASSERT_EQ(kept.size(), played.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(kept[i].string());
            std::vector<std::string> replay = {"--headless",
                                               "--replay",
                                               kept[i].string(),
                                               "--config",
                                               config.string(),
                                               "--report",
                                               "-",
                                               "--data-dir",
                                               (dir / ("again-" + std::to_string(i))).string(),
                                               "--runs",
                                               "2"};
            if (c.args.size() > 6) replay.insert(replay.end(), {"--arena", goals.string()});
            const auto again = AppTest::RunTumbledome(replay);
            ASSERT_EQ(again.status, 0) << again.err;
            const auto expected = nlohmann::json(played.begin(), played.begin() + static_cast<long>(i) + 1);
            const auto runs = nlohmann::json::parse(again.out)["runs"];
            ASSERT_EQ(runs.size(), 2u);
            for (const auto& run : runs) EXPECT_EQ(run["matches"], expected);
        }
        // --record writes the last match's replay, the one also kept last.
        std::ifstream last(dir / "last.tdreplay", std::ios::binary), newest(kept.back(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}),
                  std::string(std::istreambuf_iterator<char>(newest), {}));
    }
}

// A saved match watched as the menu plays it (the browser's page reloads with --watch):
// the later match of a run plays with the earlier one skipped undrawn, then a fresh game
// comes up at the menu. The player's save and kept replays are as they were.
TEST_F(WatchReplay, ASavedMatchIsWatchedAndTheMenuComesBackWithTheSaveUntouched) {
    const auto config = ShortRounds();
    const auto data = dir_ / "data";
    const auto recorded = AppTest::RunTumbledome({"--headless", "--seed", "1", "--matches", "2", "--config",
                                                  config.string(), "--data-dir", data.string(), "--report", "-"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string save = read(data / "preferences.db");
    const std::string second = read(data / "replays" / "replay-000002.tdreplay");
    ASSERT_FALSE(second.empty());

    const auto watched = AppTest::RunTumbledome(
        {"--watch", "2", "--config", config.string(), "--data-dir", data.string(), "--frames", "30"});
    ASSERT_EQ(watched.status, 0) << watched.err;
    const std::string& log = watched.err;
    const auto watching = log.find("Watching the replay");
    const auto back = log.find("The saved match is over: back to the menu");
    ASSERT_NE(watching, std::string::npos) << log;
    ASSERT_NE(back, std::string::npos) << log;
    // The watch is the recorded run: its rounds, and the win of its second match (seed 1
    // wins both), which moves the watch's own save on, not the player's.
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const std::string watch = log.substr(watching, back - watching);
    int rounds = 0;
    const auto report = nlohmann::json::parse(recorded.out);
    for (const auto& match : report["matches"]) rounds += static_cast<int>(match["rounds"].size());
    EXPECT_EQ(count(watch, "Round over"), rounds);
    EXPECT_EQ(count(watch, "Won Quarter: on to W000L002"), 1) << watch;
    EXPECT_NE(log.find("Scene 'Game' loaded", back), std::string::npos) << "a fresh game after the watch";
    EXPECT_EQ(read(data / "preferences.db"), save) << "watching leaves the player's save alone";
    EXPECT_EQ(read(data / "replays" / "replay-000002.tdreplay"), second);
    EXPECT_FALSE(fs::exists(data / "replays" / "replay-000003.tdreplay")) << "a watch is not kept as a match";

    const auto missing = AppTest::RunTumbledome({"--watch", "9", "--data-dir", data.string(), "--frames", "5"});
    EXPECT_NE(missing.err.find("no saved match has that number"), std::string::npos) << missing.err;
}

} // namespace
