// The match's sounds, heard through the silent backend while the real game scene plays.
#include "content/SoundBindings.h"

#include "characters/GameFixture.h"
#include "content/music/GameMusic.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

using Engine::AudioSystem;
namespace Clips = Engine::SoundClips;

// Owns a sound system with a silent backend and makes it the current one for the life of the
// fixture, so each test starts with an empty record. PassiveOpponents and NoWaves are called
// before the test body, which then moves the bomb, pushes and kills by hand.
class SoundBindingsTest : public GameTest::GameFixture {
protected:
    SoundBindingsTest() {
        // SetCurrent hands back the system it replaces, which the destructor puts back. The swap
        // comes before AddSoundBindings because bindings start their music on the system that is
        // current when they are made.
        previous_ = AudioSystem::SetCurrent(&audio);
        PassiveOpponents();
        NoWaves();
        // The scene builder may already add the bindings; a second set would double
        // every sound.
        if (!World().FindObjectOfType<Content::SoundBindings>()) Content::AddSoundBindings(World());
        Step(1);
    }
    ~SoundBindingsTest() override { AudioSystem::SetCurrent(previous_); }

    int Played(std::string_view clip) const { return audio.Silent().Count(clip); }
    /// The recorded sounds of these clips, in order.
    std::vector<Engine::PlayedSound> Only(std::initializer_list<std::string_view> clips) const {
        // Recording order is kept, so two clips asked for together come back as one timeline whose
        // gaps can be measured.
        std::vector<Engine::PlayedSound> out;
        for (const auto& p : audio.Silent().Played()) {
            if (std::find(clips.begin(), clips.end(), p.clip) != clips.end()) out.push_back(p);
        }
        return out;
    }
    void WaitForPlay() {
        // Gives up after 600 steps, so a round that never starts fails the assertion below instead
        // of hanging the run. That ASSERT leaves just this helper; the calling test carries on.
        for (int i = 0; i < 10 * 60 && !Tumbledome::GameManager::IsPlaying(); ++i) Step(1);
        ASSERT_TRUE(Tumbledome::GameManager::IsPlaying());
    }

    AudioSystem audio;

private:
    AudioSystem* previous_ = nullptr;
};

TEST_F(SoundBindingsTest, ARoundSoundsItsPassesKnockOutsAndLastSecondsButNotItsOpeningHandOver) {
    StartPlay();
    EXPECT_EQ(Played(Clips::kBombPass), 0) << "the bomb given to the player at the start is no pass";
    EXPECT_EQ(Played(Clips::kCountdownBeep) + Played(Clips::kFinalBeep), 0);

    // A pass is two calls, taking the bomb from one character and giving it to the next, and the
    // pair must count once.
    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    EXPECT_EQ(Played(Clips::kBombPass), 1);

    Opponent(1).Kill();
    EXPECT_EQ(Played(Clips::kKnockOut), 1);

    // Opponent 0 still holds the bomb from the pass above, so its knock-out joins that of opponent
    // 1 and makes two.
    RunSeconds(31.0f); // the clock runs out; the holder is knocked out
    const auto beeps = Only({Clips::kCountdownBeep, Clips::kFinalBeep});
    ASSERT_EQ(beeps.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(beeps[static_cast<std::size_t>(i)].clip, Clips::kCountdownBeep);
    EXPECT_EQ(beeps[3].clip, Clips::kFinalBeep);
    for (std::size_t i = 1; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, 1.0, 0.05);
    EXPECT_EQ(Played(Clips::kKnockOut), 2);
    EXPECT_FLOAT_EQ(audio.Silent().Played().back().gain, AudioSystem::kDefaultVolume);

    // The next round opens with another hand-over to the player: still no pass.
    WaitForPlay();
    EXPECT_EQ(Played(Clips::kBombPass), 1);
    // Still the four beeps of the first round: the clock jumping back up must not be taken for a
    // count through the last seconds.
    EXPECT_EQ(Only({Clips::kCountdownBeep, Clips::kFinalBeep}).size(), 4u) << "the clock reset is no countdown";
    PlayerCharacter().HasBomb(false);
    Opponent(2).HasBomb(true);
    EXPECT_EQ(Played(Clips::kBombPass), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SoundBindingsTest, TheFuseTicksOnlyInTheLastSecondsAndEverFaster) {
    StartPlay();
    RunSeconds(24.0f);
    EXPECT_EQ(Played(Clips::kFuseTick), 0) << "six seconds are left";
    // Now 29.5 s of the 30 s round are gone, so the ticks are read just before the clock runs out.
    RunSeconds(5.5f);
    const auto ticks = Only({Clips::kFuseTick});
    // Ticks half a second apart over the whole 5.5 s would number about twelve, so more than
    // twelve already needs shrinking gaps. The check also guards the indexing below.
    ASSERT_GT(ticks.size(), 12u);
    // The gaps shrink from about half a second towards the fastest tick.
    const double first = ticks[1].time - ticks[0].time;
    const double last = ticks.back().time - ticks[ticks.size() - 2].time;
    EXPECT_GT(first, 0.3);
    EXPECT_LT(last, 0.15);
    EXPECT_LT(last, first);
    EXPECT_FLOAT_EQ(Content::SoundBindings::FuseTickInterval(5.0f), Content::SoundBindings::kSlowestTick);
    EXPECT_FLOAT_EQ(Content::SoundBindings::FuseTickInterval(0.0f), Content::SoundBindings::kFastestTick);
}

TEST_F(SoundBindingsTest, EveryButtonClicksAndTheMenuMusicPlaysWhileTheSceneLives) {
    // Bindings made while this test's sound system is installed start the music on it,
    // and stop it when they go.
    for (auto* b : World().FindObjectsOfType<Content::SoundBindings>()) World().Destroy(&b->gameObject());
    Step(1);
    EXPECT_EQ(audio.Silent().Music(), "");
    Content::AddSoundBindings(World());
    Step(1);
    EXPECT_EQ(audio.Silent().Music(), "menu");
    auto* button = World().FindObjectOfType<Engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_EQ(Played(Clips::kButton), 1);
    button->Interactable(false);
    button->Press();
    EXPECT_EQ(Played(Clips::kButton), 1) << "a button that cannot be pressed makes no sound";
}

// The round's piece plays through the game state, its finale takes over for a round's
// last seconds and gives way when the round is over; the menu's piece is back after.
TEST_F(SoundBindingsTest, TheRoundsMusicTurnsToItsFinaleForTheLastSecondsAndTheMenusComesBackAfter) {
    StartPlay();
    EXPECT_EQ(audio.Silent().Music(), "play");
    EXPECT_EQ(audio.Silent().MusicCue(), "");
    RunSeconds(18.0f);
    EXPECT_EQ(audio.Silent().MusicCue(), "") << "twelve seconds are left";
    RunSeconds(3.0f);
    EXPECT_EQ(audio.Silent().MusicCue(), Content::Music::kFinale);
    EXPECT_EQ(audio.Silent().Music(), "play") << "the same piece, cued";
    RunSeconds(10.0f); // the clock runs out
    EXPECT_EQ(audio.Silent().MusicCue(), "") << "the round is over";
    EXPECT_EQ(audio.Silent().Music(), "play");
    Content::GameAssets::Get().stateMachine->StartTransition(Content::GameAssets::Get().loseState);
    Step(2);
    EXPECT_EQ(audio.Silent().Music(), "menu");
}

TEST_F(SoundBindingsTest, ThePlayerBeingPushedSoundsAPush) {
    StartPlay();
    PlayerCharacter().Push(Engine::Vec3{1.0f, 0.0f, 0.0f}, &Opponent(0));
    EXPECT_EQ(Played(Clips::kPush), 1);
}

TEST_F(SoundBindingsTest, NothingSoundsOnceTheBindingsAreGone) {
    StartPlay();
    for (auto* b : World().FindObjectsOfType<Content::SoundBindings>()) World().Destroy(&b->gameObject());
    Step(1);
    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    Opponent(1).Kill();
    // Sets the clock straight to a value within the last seconds, so the countdown is tried as
    // well as the pass and the knock-out.
    Content::GameAssets::Get().remainingSeconds->Value(2);
    // The total is checked rather than single clips, so a sound of another kind would fail the
    // test too.
    EXPECT_EQ(audio.Silent().Total(), 0u);
}

} // namespace
