// A replay watched in a window (SDL's offscreen driver) plays the recorded match: the
// report it gives is the recorded run's.
#include "RunProcess.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class WatchReplay : public AppTest::ScreenshotFixture {
protected:
    WatchReplay() : ScreenshotFixture("td-watch") {}
};

TEST_F(WatchReplay, AWatchedReplayPlaysTheRecordedMatch) {
    // Rounds of three seconds: a whole match in about twenty seconds of watching.
    std::ifstream in(std::filesystem::path(TD_SOURCE_DIR) / "assets" / "config" / "game_config.json");
    std::string tuning((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"gameRoundDuration\": ";
    const std::size_t at = tuning.find(key);
    ASSERT_NE(at, std::string::npos);
    tuning.replace(at + key.size(), tuning.find_first_of(",\n", at) - at - key.size(), "3");
    const auto config = dir_ / "short-rounds.json";
    std::ofstream(config) << tuning;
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

} // namespace
