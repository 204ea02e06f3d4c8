// Waves in the real game scene: rise, travel, sink, surfing and the throw from the crest,
// through the physics of the shipped wave template.
#include "arena/waves/Wave.h"

#include "arena/waves/WaveManager.h"
#include "arena/waves/WaveSpawn.h"
#include "characters/GameFixture.h"
#include "content/GameAssets.h"
#include "content/HazardsBuilder.h"
#include "engine/physics/components/Rigidbody.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Vec3;
using Tumbledome::Character;
using Tumbledome::Wave;

// A wave spawn point of the shipped arena: at the foot of the ramp, facing its middle.
const Vec3 kSpawn{3.827f, 0.0f, -9.239f};
constexpr float kSpawnYaw = -22.5f;

struct Counts {
    int surfs = 0, jumps = 0, vanished = 0;
    void Surf(Wave*, Tumbledome::Rider*) { ++surfs; }
    void Jump(Wave*, Tumbledome::Rider*) { ++jumps; }
    void Vanish() { ++vanished; }
};

class Waves : public GameTest::GameFixture {
protected:
    Waves() {
        PassiveOpponents();
        NoWaves();
        Manager().MutableConfigInternal().waveSpeedRange = {5.0f, 5.0f};
        Wave::SurfStarted.Add(&counts, &Counts::Surf);
        Wave::JumpedFrom.Add(&counts, &Counts::Jump);
        StartPlay();
    }
    ~Waves() override {
        Wave::SurfStarted.Remove(&counts, &Counts::Surf);
        Wave::JumpedFrom.Remove(&counts, &Counts::Jump);
    }

    Wave& SpawnWave(Vec3 at, float yaw) {
        Engine::SceneObject& o =
            World().Instantiate(Content::MakeWaveTemplate(Manager().tuning), at, Engine::EulerDegrees({0, yaw, 0}));
        Wave& wave = *o.GetComponent<Wave>();
        wave.Vanished.Add(&counts, &Counts::Vanish);
        return wave;
    }
    static Vec3 Across() { return Engine::Normalized(-kSpawn); }

    // A wave of the spawn point's heading, already out in the middle of the arena.
    Wave& MidWave() { return SpawnWave(-Across() * 2.0f, kSpawnYaw); }
    // Sends `c` rolling down the far ramp the wave is heading for, toward the wave's foot,
    // `turn` degrees off the way straight at it, at `speed`.
    void Launch(Character& c, float speed, float turn) {
        ParkOthers({&c});
        Teleport(c, Across() * 14.0f + Vec3{0.0f, 2.3f, 0.0f});
        const Vec3 heading = Engine::EulerDegrees({0.0f, turn, 0.0f}) * -Across();
        c.Body().Velocity(heading * speed);
    }

    Counts counts;
};

TEST_F(Waves, AChargerComingDownTheFarRampMeetsTheWaveHeadOnSurfsItAndIsThrownOnOverTheCrest) {
    Character& c = Opponent(0);
    MidWave();
    RunSeconds(0.5f);
    Launch(c, 17.0f, 0.0f);
    bool surfed = false;
    float top = 0.0f;
    for (int i = 0; i < 120 && counts.jumps == 0; ++i) {
        Step(1);
        surfed = surfed || c.IsSurfing();
    }
    EXPECT_TRUE(surfed);
    ASSERT_EQ(counts.surfs, 1);
    ASSERT_EQ(counts.jumps, 1);
    EXPECT_FALSE(c.IsSurfing()) << "the jump ends the surf";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Character " + c.CharacterName() + " jumped from wave"),
              lines.end());
    const Vec3 from = c.Position();
    for (int i = 0; i < 180 && (i < 10 || !c.IsGrounded()); ++i) {
        Step(1);
        top = std::max(top, c.Position().y);
    }
    const Vec3 landed = c.Position();
    EXPECT_GT(top, from.y + 0.8f) << "thrown up off the crest";
    const float ahead = glm::dot(landed - from, -Across());
    // Far enough to clear the wave, near enough to land on someone inside the bowl.
    EXPECT_GT(ahead, 6.0f);
    EXPECT_LT(glm::length(Vec3{landed.x, 0.0f, landed.z}), Level().RampRadius());
}

TEST_F(Waves, NoSurfBelowChargingSpeedOrMoreThan45DegreesOffTheSurfDirection) {
    struct Case {
        float speed, turn;
        int surfs;
    };
    for (const Case k : {Case{17.0f, 0.0f, 1}, Case{11.0f, 0.0f, 0}, Case{17.0f, 60.0f, 0}}) {
        counts = {};
        Wave& wave = MidWave();
        RunSeconds(0.5f);
        Launch(Opponent(0), k.speed, k.turn);
        RunSeconds(0.6f);
        EXPECT_EQ(counts.surfs, k.surfs) << "speed " << k.speed << " turn " << k.turn;
        World().Destroy(&wave.gameObject());
        Step(1);
    }
}

// The rules of the foot and the crest at their edges, called as the triggers call them.
TEST_F(Waves, TheCrestMustBeAheadTheAngleLimitIsInclusiveAndAJumpOffTheLineOnlyEndsTheSurf) {
    Wave& wave = SpawnWave({0.0f, 0.0f, -6.0f}, 0.0f);
    RunSeconds(1.0f);
    Character& c = Opponent(0);
    ParkOthers({&c});
    const Vec3 crest = wave.jumpPoint->transform().Position();
    struct Case {
        float z;    // from the crest, on the floor
        float turn; // heading off the surf direction, degrees
        bool surfs;
    };
    // The wave runs along +z; riders meet it coming the other way.
    // Out of reach of the wave's own trigger volumes, so only the calls below decide.
    for (const Case k :
         {Case{12.0f, 45.0f, true}, Case{12.0f, -45.0f, true}, Case{12.0f, 46.0f, false}, Case{-4.0f, 0.0f, false}}) {
        c.IsSurfing(false);
        const Vec3 heading = Engine::EulerDegrees({0.0f, k.turn, 0.0f}) * -Engine::kForward;
        Teleport(c, Vec3{crest.x, 0.5f, crest.z + k.z});
        c.Body().Velocity(heading * 16.5f);
        Step(1);
        ASSERT_TRUE(c.IsCharging()) << glm::length(c.Velocity()) << " at z " << k.z;
        c.Forward().Forward(heading); // exactly the heading of the case
        wave.SurfWave(c);
        EXPECT_EQ(c.IsSurfing(), k.surfs) << "at z " << k.z << " turn " << k.turn;
    }

    // Surfing, but heading 60 degrees off the jump direction at the crest: no throw.
    c.Surf();
    c.Forward().Forward(Engine::EulerDegrees({0.0f, 60.0f, 0.0f}) * -Engine::kForward);
    const int before = counts.jumps;
    const Vec3 v = c.Velocity();
    wave.JumpFromWave(c);
    EXPECT_FALSE(c.IsSurfing());
    EXPECT_EQ(counts.jumps, before);
    Step(1);
    EXPECT_LT(c.Velocity().y, v.y + 1.0f) << "no upward throw";
}

TEST_F(Waves, RoundOverDuringTheRiseSinksFromTheCurrentHeightAndStopsTheLifetime) {
    Wave& wave = SpawnWave(kSpawn, kSpawnYaw);
    Step(10);
    ASSERT_TRUE(wave.IsRising());
    ASSERT_TRUE(wave.IsLifetimeRunning());
    const float height = wave.body->Position().y;
    ASSERT_LT(height, -0.5f);
    // An opponent holds the bomb when the clock ends: the round is over, the match goes on.
    PlayerCharacter().HasBomb(false);
    Opponent(3).HasBomb(true);
    Tumbledome::GameRoundManager::Instance().timer->StartTimer(0.0f);
    Step(2);
    EXPECT_TRUE(wave.IsSinking());
    EXPECT_FALSE(wave.IsLifetimeRunning());
    const float sinkingFrom = wave.body->Position().y;
    RunSeconds(0.6f);
    EXPECT_EQ(counts.vanished, 1);
    EXPECT_LT(sinkingFrom, -0.5f) << "the sink starts where the rise was";
    EXPECT_NEAR(wave.body->Position().y, height - Manager().Config().waveAppearHeight, 0.35f);
}

TEST_F(Waves, AtGameOverAStandingWaveHaltsAndGoesDownBodyAndPicture) {
    Wave& wave = MidWave();
    RunSeconds(0.7f);
    ASSERT_TRUE(wave.IsStanding());
    const Vec3 standing = wave.body->Position();
    const float scale = wave.visual->transform().LocalScale().y;
    Content::GameAssets::Get().stateMachine->StartTransition(Content::GameAssets::Get().loseState);
    Step(2);
    ASSERT_FALSE(Tumbledome::GameManager::IsPlaying());
    ASSERT_TRUE(wave.IsSinking());
    RunSeconds(0.4f);
    // Down by the appear height, body and picture, halted where the game ended (or
    // already destroyed once fully down).
    if (Engine::Ref<Wave> alive(wave); alive) {
        EXPECT_LT(wave.body->Position().y, standing.y - 0.5f * Manager().Config().waveAppearHeight);
        EXPECT_LT(wave.visual->transform().LocalScale().y, 0.5f * scale);
        const Vec3 moved = wave.body->Position() - standing;
        EXPECT_LT(std::hypot(moved.x, moved.z), 0.3f) << "it halts at game over";
    }
    RunSeconds(0.3f);
    EXPECT_EQ(counts.vanished, 1);
}

TEST_F(Waves, AStandingWaveThatReachesTheFarRampSinksAndItsSurfersStopSurfing) {
    Manager().MutableConfigInternal().waveSpeedRange = {12.0f, 12.0f};
    Wave& wave = SpawnWave(kSpawn, kSpawnYaw);
    Character& c = Opponent(0);
    RunSeconds(0.7f);
    ASSERT_TRUE(wave.IsStanding());
    wave.surfingCharacters.emplace_back(c);
    c.IsSurfing(true);
    for (int i = 0; i < 240 && !wave.IsSinking(); ++i) Step(1);
    ASSERT_TRUE(wave.IsSinking());
    EXPECT_FALSE(c.IsSurfing());
    // Its leading lip (four metres ahead of it) met the far ramp's foot.
    EXPECT_GT(glm::dot(wave.transform().Position(), Across()), 5.5f) << "it crossed the swim zone first";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Wave " + wave.gameObject().Name() + " hit arena"), lines.end());
}

// The manager of the shipped scene with its eight points.
class WaveSpawning : public GameTest::GameFixture {
protected:
    WaveSpawning() { PassiveOpponents(); }
    int Warnings() const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), "No more wave spawn points available"));
    }
    std::vector<Tumbledome::WaveSpawn*> Points() {
        return Level().GetSpawner()->GetSpawnPoints<Tumbledome::WaveSpawn>();
    }
    int Taken() {
        auto points = Points();
        return static_cast<int>(
            std::count_if(points.begin(), points.end(), [](auto* p) { return p->HasLinkedEntity(); }));
    }
};

TEST_F(WaveSpawning, APointStaysTakenUntilItsWaveHasSunkAndAllTakenIsSaidOnceARound) {
    auto& config = Manager().MutableConfigInternal();
    config.waveSpeedRange = {2.0f, 2.0f}; // slow enough to stay out in the swim zone
    config.waveLifetime = 100.0f;
    config.delayBetweenWaves = 0.25f;
    StartPlay();
    EXPECT_EQ(Taken(), 1) << "each round begins with a wave";
    RunSeconds(2.3f);
    ASSERT_EQ(Points().size(), 8u);
    EXPECT_EQ(Taken(), 8);
    EXPECT_EQ(Warnings(), 1);
    RunSeconds(1.0f);
    EXPECT_EQ(Warnings(), 1) << "four more attempts a second find none free: said once a round";

    Tumbledome::WaveSpawn* point = Points().front();
    Engine::Ref<Wave> wave(*point->LinkedEntity());
    wave->Vanish();
    RunSeconds(0.3f);
    EXPECT_TRUE(point->HasLinkedEntity()) << "still sinking";
    EXPECT_TRUE(wave);
    RunSeconds(0.3f);
    EXPECT_FALSE(wave) << "sunk and destroyed";
    RunSeconds(0.3f);
    EXPECT_EQ(Taken(), 8) << "the next attempt took the point again";

    // The next round says it again, once.
    PlayerCharacter().HasBomb(false);
    Opponent(3).HasBomb(true);
    Tumbledome::GameRoundManager::Instance().timer->StartTimer(0.0f);
    for (int i = 0; i < 600 && (Tumbledome::GameManager::IsPlaying() || Warnings() == 1); ++i) Step(1);
    RunSeconds(3.0f);
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(WaveSpawning, BetweenRoundsATimerExpirySpawnsNothingAndDoesNotRestartTheClock) {
    StartPlay();
    Tumbledome::GameRoundManager::Instance().timer->StartTimer(0.0f);
    Step(2);
    ASSERT_FALSE(Tumbledome::GameManager::IsPlaying());
    auto* manager = World().FindObjectOfType<Tumbledome::WaveManager>();
    const int taken = Taken();
    manager->OnWaveTimerOver();
    EXPECT_EQ(Taken(), taken);
    EXPECT_FALSE(manager->waveTimer->IsStarted());
    EXPECT_EQ(Warnings(), 0);
}

} // namespace
