#include "content/replay/DecisiveMoment.h"

#include "characters/Character.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
#include "content/headless/MenuDriver.h"
#include "content/replay/MomentReplay.h"
#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayRecorder.h"
#include "content/replay/ReplaySaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "services/roostkit/Roostkit.h"
#include "ui/screens/ResultScreen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Content::DecisiveMoment;
using Content::MomentKind;

// What a run saw: the report at its end, the first match's moment and, when the moment was
// watched, what its runtime showed and how the game stood before and after it.
struct Seen {
    nlohmann::ordered_json report;
    std::optional<DecisiveMoment> moment;
    std::string lastKnockedOut;                                        ///< by the first match's report
    std::vector<std::pair<std::uint64_t, std::string>> shownKnockOuts; ///< frame, name, in the moment's runtime
    std::vector<std::pair<std::uint64_t, std::string>> shownSlams;
    std::uint32_t shownFrom = 0, shownTo = 0;
    bool skipped = false;
    bool seenAgain = false;
    bool resultScreenKept = false;
    bool storeKept = false;
    bool saveKept = false;
    bool randomKept = false;
};

class DecisiveMomentTest : public ::testing::Test {
protected:
    DecisiveMomentTest() {
        dir_ = std::filesystem::temp_directory_path() / fmt::format("td-moment-{}", ::getpid());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = Engine::Log::SetSink([](Engine::LogLevel, Engine::LogCategory, std::string_view) {});
    }
    ~DecisiveMomentTest() override {
        Engine::Log::SetSink(previous_);
        std::filesystem::remove_all(dir_);
    }

    struct Setup {
        std::uint64_t seed = 1;
        std::optional<std::string> arena = {};
        bool watch = false;
        bool skipAtOnce = false; ///< the moment is skipped as soon as it shows
        int matches = 1;
    };

    Seen Play(const std::string& name, const Setup& setup) {
        Seen run;
        const auto data = dir_ / name;
        Engine::Preferences prefs(Engine::Preferences::FileIn(data));
        Engine::Preferences::SetCurrent(&prefs);
        Tumbledome::Data::PlayerSave::ResetInternal();
        Kestrelworks::Roostkit::Roostkit::EventsFile(data / "analytics.jsonl");
        Engine::Random::InitState(setup.seed);
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        if (setup.arena) options.arena = options.assets / "arena" / *setup.arena;
        {
            Content::GameRuntime runtime(options);
            Engine::World& world = runtime.World();
            runtime.World().Presented(false);
            Content::SessionReplays replays;
            Content::Replay header;
            header.version = "test";
            header.seed = setup.seed;
            header.save = Content::ReadReplaySave();
            header.digests = Content::DigestsOf(options);
            replays.recordHeader = header;
            // As a window records: the stick's heading with the input, so the moment's
            // side camera (the stick follows the camera) cannot turn it.
            replays.window = true;
            Content::HeadlessSession session(runtime, std::move(replays));
            auto* driver = world.OfType<Content::MenuDriver>().First();
            driver->pressContinue = false;
            session.WantMatches(setup.matches);
            const auto resultShown = [&world] {
                for (auto* screen : world.OfType<Tumbledome::UI::ResultScreen>())
                    if (screen->IsVisible() && screen->continueButton &&
                        screen->continueButton->gameObject().ActiveSelf())
                        return true;
                return false;
            };
            for (int frame = 0; frame < 60 * 60 * 10 && !resultShown(); ++frame)
                world.Frame(Content::kHeadlessFrameSeconds);
            EXPECT_TRUE(resultShown());
            if (const auto* watch = world.OfType<Content::DecisiveMomentWatch>().First()) run.moment = watch->Moment();
            if (setup.watch && run.moment) Watch(run, world, options, setup);
            driver->pressContinue = true;
            for (int frame = 0; frame < 60 * 60 * 10 * setup.matches && !session.MatchesDone(); ++frame)
                world.Frame(Content::kHeadlessFrameSeconds);
            EXPECT_TRUE(session.MatchesDone());
            session.AddToReport(run.report);
        }
        Tumbledome::Data::PlayerSave::ResetInternal();
        Engine::Preferences::SetCurrent(nullptr);
        const auto& first = run.report["matches"][0];
        const auto& knockOuts = first["rounds"].back()["knockOuts"];
        if (!knockOuts.empty()) run.lastKnockedOut = knockOuts.back().get<std::string>();
        return run;
    }

    // Plays the moment from the run's replay so far, unshown, as the result screen waits.
    void Watch(Seen& run, Engine::World& world, const Content::RuntimeOptions& options, const Setup& setup) {
        auto& save = Tumbledome::Data::PlayerSave::Instance();
        const int worldBefore = save.CurrentWorld(), stageBefore = save.CurrentLevel();
        const int walletBefore = Tumbledome::Data::Wallet::Coins();
        const std::uint64_t drawsBefore = Engine::Random::Draws();
        Engine::Preferences* store = &Engine::Preferences::Current();
        const auto* recorder = world.OfType<Content::ReplayRecorder>().First();
        ASSERT_NE(recorder, nullptr);
        std::optional<Content::Replay> replay = recorder->SoFar();
        ASSERT_TRUE(replay);
        {
            Content::MomentReplay moment(options, std::move(*replay), *run.moment, dir_ / "moment-store", false);
            Tumbledome::Character::Killed.In(moment.World())
                .Add(Engine::HandlerKey::Tagged(&run), [&run, &moment](Tumbledome::Character* c) {
                    run.shownKnockOuts.emplace_back(moment.World().GetClock().frameCount, c->CharacterName());
                });
            Tumbledome::Character::Slammed.In(moment.World())
                .Add(Engine::HandlerKey::Tagged(&run), [&run, &moment](Tumbledome::Character* c) {
                    run.shownSlams.emplace_back(moment.World().GetClock().frameCount, c->CharacterName());
                });
            while (!moment.FastForward(1.0)) {
            }
            if (setup.skipAtOnce) moment.Skip();
            while (!moment.Over()) moment.Step();
            run.shownFrom = moment.ShownFrom();
            run.shownTo = moment.ShownTo();
            run.skipped = moment.Skipped();
            run.seenAgain = moment.SeenAgain();
        }
        run.storeKept = &Engine::Preferences::Current() == store;
        run.saveKept = &Tumbledome::Data::PlayerSave::Instance() == &save && save.CurrentWorld() == worldBefore &&
                       save.CurrentLevel() == stageBefore && Tumbledome::Data::Wallet::Coins() == walletBefore;
        run.randomKept = Engine::Random::Draws() == drawsBefore && Engine::Random::Seed() == setup.seed;
        for (auto* screen : world.OfType<Tumbledome::UI::ResultScreen>())
            run.resultScreenKept = run.resultScreenKept || screen->IsVisible();
    }

    std::filesystem::path dir_;
    Engine::Log::Sink previous_;
};

// The moment is chosen by what ended the match, and the replay shows exactly that: the
// knock-out in the moment's runtime falls in the very frame the match had it.
TEST_F(DecisiveMomentTest, TheMomentIsWhatEndedTheMatchAndItsReplayShowsIt) {
    struct Case {
        std::uint64_t seed;
        std::optional<std::string> arena;
        MomentKind kind;
    };
    const Case cases[] = {
        {2, std::nullopt, MomentKind::KnockOut},        // the bomb went off in the player's hands
        {1, std::nullopt, MomentKind::Slam},            // the last opponent slammed
        {10, std::nullopt, MomentKind::LastSecondPass}, // the bomb handed on a second before it went off
        {1, "goals.json", MomentKind::KnockOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("seed {} in {}", c.seed, c.arena.value_or("the default arena")));
        const Seen run = Play(fmt::format("seed-{}-{}", c.seed, c.arena.value_or("default")),
                              {.seed = c.seed, .arena = c.arena, .watch = true});
        ASSERT_TRUE(run.moment);
        EXPECT_EQ(run.moment->kind, c.kind) << Content::ToString(run.moment->kind);
        // The subject is the one the match's last knock-out took.
        EXPECT_EQ(run.moment->subject, run.lastKnockedOut);
        const auto at = std::make_pair(static_cast<std::uint64_t>(run.moment->endFrame), run.moment->subject);
        if (c.kind == MomentKind::Slam) {
            EXPECT_NE(std::find(run.shownSlams.begin(), run.shownSlams.end(), at), run.shownSlams.end());
        }
        if (c.kind == MomentKind::LastSecondPass) {
            EXPECT_LT(run.moment->frame, run.moment->endFrame);
        }
        // Shown from a few seconds before to a little after, and what it shows is the match.
        EXPECT_LT(run.shownFrom + 150, run.moment->frame + 1);
        EXPECT_GT(run.shownTo, run.moment->endFrame);
        EXPECT_FALSE(run.skipped);
        EXPECT_TRUE(run.seenAgain);
        EXPECT_NE(std::find(run.shownKnockOuts.begin(), run.shownKnockOuts.end(), at), run.shownKnockOuts.end());
        EXPECT_TRUE(run.resultScreenKept);
        EXPECT_TRUE(run.storeKept);
        EXPECT_TRUE(run.saveKept);
        EXPECT_TRUE(run.randomKept);
    }
}

// A moment watched (or skipped) on the first result screen leaves the run as it was: the
// report of the whole run equals one where nobody watched.
TEST_F(DecisiveMomentTest, WatchingOrSkippingTheMomentChangesNothingOfTheRun) {
    const Seen unwatched = Play("unwatched", {.seed = 2, .matches = 2});
    const Seen watched = Play("watched", {.seed = 2, .watch = true, .matches = 2});
    const Seen skipped = Play("skipped", {.seed = 2, .watch = true, .skipAtOnce = true, .matches = 2});
    ASSERT_TRUE(watched.moment);
    EXPECT_FALSE(watched.shownKnockOuts.empty());
    EXPECT_TRUE(skipped.skipped);
    EXPECT_TRUE(skipped.resultScreenKept);
    EXPECT_TRUE(skipped.saveKept);
    EXPECT_EQ(watched.report.dump(), unwatched.report.dump());
    EXPECT_EQ(skipped.report.dump(), unwatched.report.dump());
}

// Chosen from a match's happenings: the ending knock-out, told as the slam that made it or
// the last-second pass that led to it; a match left gives its last slam, or nothing.
TEST(ChooseMoment, TellsTheEndingKnockOutByWhatMadeIt) {
    using H = Content::MatchHappening;
    using K = H::Kind;
    const std::vector<H> passThenBomb{
        {K::Pass, 100, 10.0, "Ada"}, {K::Pass, 200, 28.5, "You"}, {K::KnockOut, 290, 30.0, "You"}};
    EXPECT_EQ(Content::ChooseMoment(passThenBomb, true), (DecisiveMoment{MomentKind::LastSecondPass, 200, 290, "You"}));
    const std::vector<H> latePass{{K::Pass, 100, 10.0, "You"}, {K::KnockOut, 290, 30.0, "You"}};
    EXPECT_EQ(Content::ChooseMoment(latePass, true), (DecisiveMoment{MomentKind::KnockOut, 290, 290, "You"}));
    const std::vector<H> passToAnother{{K::Pass, 280, 29.5, "Ada"}, {K::KnockOut, 290, 30.0, "Bo"}};
    EXPECT_EQ(Content::ChooseMoment(passToAnother, true), (DecisiveMoment{MomentKind::KnockOut, 290, 290, "Bo"}));
    const std::vector<H> slam{{K::Slam, 50, 5.0, "Cy"},
                              {K::Pass, 280, 29.5, "Bo"},
                              {K::Slam, 290, 30.0, "Bo"},
                              {K::KnockOut, 290, 30.0, "Bo"}};
    EXPECT_EQ(Content::ChooseMoment(slam, true), (DecisiveMoment{MomentKind::Slam, 290, 290, "Bo"}));
    EXPECT_EQ(Content::ChooseMoment(slam, false), (DecisiveMoment{MomentKind::Slam, 290, 290, "Bo"}));
    const std::vector<H> leftEarly{{K::Pass, 20, 2.0, "You"}, {K::KnockOut, 40, 4.0, "Cy"}};
    EXPECT_EQ(Content::ChooseMoment(leftEarly, false), std::nullopt);
    EXPECT_EQ(Content::ChooseMoment({}, true), std::nullopt);
}

} // namespace
