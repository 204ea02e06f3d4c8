#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"
#include "services/roostkit/Roostkit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

// One headless run of the real game through the boot scene, as the executable does it.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        dir_ = std::filesystem::temp_directory_path() / ("td-headless-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = Engine::Log::SetSink([](Engine::LogLevel, Engine::LogCategory, std::string_view) {});
    }
    ~HeadlessRun() override {
        Engine::Log::SetSink(previous_);
        std::filesystem::remove_all(dir_);
    }

    /// Plays `matches` matches with `seed` from a fresh save; returns the game's report keys.
    /// `returning` plays from the save of a player who has seen the tutorial; `idle` turns
    /// the autopilot off; `afterFrame` looks at the scene after every frame.
    struct Setup {
        bool presented = true;
        bool returning = false;
        bool idle = false;
        std::function<void()> afterFrame = {};
    };
    nlohmann::ordered_json Play(std::uint64_t seed, int matches, const std::string& name, bool presented = true) {
        return Play(seed, matches, name, Setup{.presented = presented});
    }
    nlohmann::ordered_json Play(std::uint64_t seed, int matches, const std::string& name, const Setup& setup) {
        const auto data = dir_ / name;
        Engine::Preferences prefs(Engine::Preferences::FileIn(data));
        Engine::Preferences::SetCurrent(&prefs);
        Tumbledome::Data::PlayerSave::ResetInternal();
        if (setup.returning) Tumbledome::Data::PlayerSave::Instance().HasSeenTutorial(true);
        Kestrelworks::Roostkit::Roostkit::EventsFile(data / "analytics.jsonl");
        Engine::Random::InitState(seed);
        nlohmann::ordered_json report;
        {
            Content::RuntimeOptions options;
            options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
            Content::GameRuntime runtime(options);
            runtime.World().Presented(setup.presented);
            Content::HeadlessSession session(runtime);
            if (setup.idle) session.IdlePlayer();
            EXPECT_TRUE(session.PlayMatches(matches, 60LL * 60 * 10 * matches, setup.afterFrame));
            session.AddToReport(report);
        }
        Tumbledome::Data::PlayerSave::ResetInternal();
        return report;
    }

    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / name / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir_;
    Engine::Log::Sink previous_;
};

TEST_F(HeadlessRun, AMatchPlaysThroughTheMenusAndReportsItsRoundsAndAnalytics) {
    const auto report = Play(11, 1, "one");
    ASSERT_EQ(report["matches"].size(), 1u);
    const auto& match = report["matches"][0];
    EXPECT_TRUE(match["result"] == "win" || match["result"] == "lose");
    ASSERT_FALSE(match["rounds"].empty());
    for (const auto& round : match["rounds"]) {
        EXPECT_TRUE(round["endCause"] == "timer" || round["endCause"] == "knockout");
        EXPECT_LE(round["seconds"].get<double>(), 30.5);
    }
    // A fresh save's first match: the first bomb of a round goes to a rival; the match
    // says how it ended for the player.
    for (const auto& round : match["rounds"]) {
        EXPECT_FALSE(round["firstHolder"].get<std::string>().empty());
        EXPECT_NE(round["firstHolder"], "You");
    }
    EXPECT_EQ(match["endCause"], match["result"] == "win" ? "won" : "bomb");
    EXPECT_GE(match["haptics"]["heavy"].get<int>(), 0);
    const auto events = Events("one");
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front()["progression"], "Level W000L000");
    EXPECT_EQ(events.front()["status"], "Start");
    const auto& last = events.back();
    EXPECT_EQ(last["type"], "design");
    const std::string end = match["result"] == "win" ? "Complete" : "Fail";
    EXPECT_EQ(events[events.size() - 2]["status"], end);
    EXPECT_EQ(last["event"],
              match["result"] == "win" ? "Levels:W000L000:CompletedDuration" : "Levels:W000L000:FailedDuration");
    EXPECT_EQ(report["analyticsEvents"], static_cast<int>(events.size()));
}

// Headless runs skip the look-and-feel work; nothing the game plays or reports may change.
// Each run gets a process of its own, as the executable has it: a second runtime in one
// process starts from warmer process-wide state.
TEST_F(HeadlessRun, AMatchNobodyWatchesPlaysExactlyAsAWatchedOne) {
    const auto inOwnProcess = [&](bool presented, const std::string& name) {
        const auto file = dir_ / (name + ".json");
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            std::ofstream(file) << Play(5, 1, name, presented).dump();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        std::ifstream in(file);
        return nlohmann::ordered_json::parse(in, nullptr, false);
    };
    const auto unwatched = inOwnProcess(false, "unwatched");
    ASSERT_FALSE(unwatched.is_discarded());
    EXPECT_EQ(unwatched, inOwnProcess(true, "watched"));
}

// The first level ever played teaches before it punishes: a newcomer who does nothing at
// all is still in the match 20 s into play, the clock standing still while the hint is
// up; a returning player holds the bomb at every round start and the clock runs at once.
TEST_F(HeadlessRun, ANewcomerWhoDoesNothingIsStillInTheMatchAfterTwentySeconds) {
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        double playStart = -1.0, knockedOut = -1.0;
        bool idleThroughout = true;
        int clockAtTeachEnd = -1;
        const auto watch = [&] {
            if (!Tumbledome::Level::HasInstance()) return; // still booting: no game scene yet
            Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
            if (!player || !player->Character()) return;
            if (player->MoveInput() != Engine::Vec3{0.0f}) idleThroughout = false;
            const double now = Engine::Time::TimeSinceStart();
            if (playStart < 0.0 && Tumbledome::GameManager::IsPlaying()) playStart = now;
            if (playStart >= 0.0 && knockedOut < 0.0 && !player->Character()->IsAlive()) knockedOut = now;
            auto* timer = Tumbledome::GameRoundManager::Instance().timer.Get();
            if (playStart >= 0.0 && clockAtTeachEnd < 0 && timer &&
                now - playStart >= Tumbledome::GameRoundManager::kTeachSeconds - 0.5f)
                clockAtTeachEnd = timer->SecondsLeft();
        };
        const auto report = Play(seed, 1, "idle" + std::to_string(seed), Setup{.idle = true, .afterFrame = watch});
        EXPECT_TRUE(idleThroughout);
        ASSERT_GE(playStart, 0.0);
        if (knockedOut >= 0.0) {
            EXPECT_GE(knockedOut - playStart, 20.0);
        }
        EXPECT_EQ(clockAtTeachEnd, 30) << "the clock stood still while the hint was up";
        const auto& match = report["matches"][0];
        EXPECT_NE(match["rounds"][0]["firstHolder"], "You");
    }
    const auto returning = Play(1, 1, "returning", Setup{.returning = true, .idle = true});
    for (const auto& round : returning["matches"][0]["rounds"]) EXPECT_EQ(round["firstHolder"], "You");
    EXPECT_EQ(returning["matches"][0]["endCause"], "bomb");
}

// Eight matches from a fresh save: each starts where the last left the save, a win moves
// one stage on (a won final to the next tournament) and credits its coins, a defeat
// changes nothing, and the analytics name the stage each match was played at.
TEST_F(HeadlessRun, EightMatchesWalkTheTournamentThroughTheResultScreens) {
    const auto report = Play(5, 8, "eight");
    ASSERT_EQ(report["matches"].size(), 8u);
    int world = 0, level = 0, wallet = 0;
    std::set<std::string> played;
    for (const auto& m : report["matches"]) {
        SCOPED_TRACE(m.dump());
        EXPECT_EQ(m["startWorld"], world);
        EXPECT_EQ(m["startLevel"], level);
        played.insert(fmt::format("Level W{:03}L{:03}", world, level));
        if (m["result"] == "win") {
            if (++level > 3) {
                level = 0;
                ++world;
            }
            EXPECT_GT(m["coins"].get<int>(), 0);
        } else {
            EXPECT_EQ(m["coins"], 0);
        }
        wallet += m["coins"].get<int>();
        EXPECT_EQ(m["world"], world);
        EXPECT_EQ(m["level"], level);
        EXPECT_EQ(m["wallet"], wallet);
        for (const auto& r : m["rounds"]) EXPECT_GE(r["leaderChanges"].get<int>(), 0);
    }
    std::set<std::string> reported;
    for (const auto& e : Events("eight")) {
        if (e.contains("progression")) reported.insert(e["progression"].get<std::string>());
    }
    EXPECT_EQ(reported, played) << "the level ids follow the saved stage";
}

} // namespace
