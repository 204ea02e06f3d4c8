// Haptic pulse trains and the moments of play that request them, on the real game scene
// with a recording backend.
#include "characters/GameFixture.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsBackend.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"
#include "match/slowmotion/SlowMotionManager.h"
#include "services/haptics/HapticsManager.h"
#include "services/settings/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using Engine::HapticPulse;
using Tumbledome::Managers::HapticsManager;

class HapticsTest : public GameTest::GameFixture {
protected:
    HapticsTest() {
        previous_ = Engine::Haptics::SetCurrent(&recording);
        NoWaves(); // a wave would sweep the holder into someone and hand the bomb on
    }
    ~HapticsTest() override { Engine::Haptics::SetCurrent(previous_); }

    HapticsManager& Haptics() { return HapticsManager::Instance(); }
    /// Frame numbers of the pulses, counted from `since`.
    std::vector<unsigned long long> FramesSince(unsigned long long since) {
        std::vector<unsigned long long> frames;
        for (const auto& p : recording.Pulses()) frames.push_back(p.frame - since);
        return frames;
    }

    Engine::RecordingHapticsBackend recording;

private:
    Engine::HapticsBackend* previous_ = nullptr;
};

TEST_F(HapticsTest, TrainsFollowTheirDurationAndSpacing) {
    // Frames of 1/60 s; each request comes between two frames.
    struct Case {
        const char* name;
        float duration;
        float spacing;
        std::vector<unsigned long long> frames; ///< after the request's frame
    };
    const std::vector<Case> cases{
        {"shorter than its spacing: nothing", 0.05f, 0.1f, {}},
        {"spacing 0: every frame, the first at once", 0.06f, 0.0f, {0, 1, 2, 3}},
        {"negative duration: nothing", -1.0f, 0.0f, {}},
        {"one spacing after the start, then every spacing", 0.35f, 0.1f, {6, 12, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recording.Clear();
        const auto start = Engine::Time::FrameCount();
        Haptics().Medium(c.duration, c.spacing);
        RunSeconds(1.0f);
        EXPECT_EQ(FramesSince(start), c.frames);
    }
}

TEST_F(HapticsTest, HeavyStopsAMediumTrainAtOnce) {
    Haptics().Medium(1.0f, 0.0f);
    Step(5);
    Haptics().Heavy(0.2f, 0.05f);
    const std::size_t medium = recording.Count(HapticPulse::Medium);
    RunSeconds(1.0f);
    EXPECT_EQ(recording.Count(HapticPulse::Medium), medium);
    EXPECT_EQ(recording.Count(HapticPulse::Heavy), 4u); // at 0.05, 0.1, 0.15, 0.2 s (whole frames)
}

TEST_F(HapticsTest, SlowMotionKeepsTheRealTimeSpacing) {
    Engine::Time::TimeScale(0.25f);
    const auto start = Engine::Time::FrameCount();
    Haptics().Heavy(0.35f, 0.1f);
    RunSeconds(1.0f);
    Engine::Time::TimeScale(1.0f);
    EXPECT_EQ(FramesSince(start), (std::vector<unsigned long long>{6, 12, 18}));
}

TEST_F(HapticsTest, TheLevelSettingTurnsPulsesOffOrLight) {
    Tumbledome::Services::GameSettings::Haptics(Tumbledome::Services::HapticsLevel::Off);
    Haptics().Heavy(0.0f, 0.0f);
    Step(2);
    EXPECT_EQ(recording.Total(), 0u);
    EXPECT_EQ(Haptics().HeavyCount(), 0u);
    Tumbledome::Services::GameSettings::Haptics(Tumbledome::Services::HapticsLevel::Light);
    Haptics().Heavy(0.0f, 0.0f);
    Step(2);
    ASSERT_EQ(recording.Total(), 1u);
    EXPECT_FLOAT_EQ(recording.Pulses()[0].intensity, 0.5f);
    EXPECT_EQ(Haptics().HeavyCount(), 1u);
}

TEST_F(HapticsTest, ThePlayerFeelsTheBombArriveAPushAndTheKnockOut) {
    PassiveOpponents();
    StartPlay(); // the round's start hands the player the bomb
    RunSeconds(0.5f);
    EXPECT_GE(recording.Count(HapticPulse::Medium), 1u);
    recording.Clear();

    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    PlayerCharacter().Push(Engine::Vec3{1.0f, 0.0f, 0.0f}, &Opponent(0));
    RunSeconds(0.5f);
    EXPECT_GE(recording.Count(HapticPulse::Medium), 1u);
    EXPECT_EQ(recording.Count(HapticPulse::Heavy), 0u);

    recording.Clear();
    PlayerCharacter().Kill();
    RunSeconds(1.0f);
    EXPECT_GE(recording.Count(HapticPulse::Heavy), 3u);
}

TEST_F(HapticsTest, HoldingTheBombInTheLastSecondsBeatsFasterAndFaster) {
    PassiveOpponents();
    StartPlay();
    auto& timer = *Tumbledome::GameRoundManager::Instance().timer;
    timer.StartTimer(7.0f);
    RunSeconds(1.5f);
    recording.Clear(); // the bomb's arrival
    RunSeconds(0.4f);
    EXPECT_EQ(recording.Total(), 0u) << "no beat before the last 5 s";
    RunSeconds(5.0f);
    const auto pulses = recording.Pulses();
    ASSERT_GE(pulses.size(), 6u);
    // Each gap is no longer than the one before, and the last ones are well under a second.
    for (std::size_t i = 2; i < pulses.size(); ++i) {
        EXPECT_LE(pulses[i].time - pulses[i - 1].time, pulses[i - 1].time - pulses[i - 2].time + 1e-6) << i;
    }
    EXPECT_LT(pulses.back().time - pulses[pulses.size() - 2].time, 0.5);

    // Without the bomb: no heartbeat.
    StartPlay();
    timer.StartTimer(4.0f);
    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    Step(1);
    recording.Clear();
    RunSeconds(2.0f);
    EXPECT_EQ(recording.Total(), 0u);
}

} // namespace
