// The camera director in the real game scene: which view each phase of the game shows,
// the lock onto the bomb holder (or the leader), and the follow view's lens and distance.
#include "../characters/GameFixture.h"
#include "camera/CameraController.h"
#include "camera/SimpleCameraShake.h"
#include "characters/CharacterRoster.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/components/Physics.h"
#include "engine/render/Camera.h"
#include "match/rounds/GameRoundManager.h"

#include <cmath>

namespace {

using Engine::Vec3;
using Tumbledome::CameraController;
using Tumbledome::Character;

class CameraDirector : public GameTest::GameFixture {
protected:
    CameraController& Director() { return *World().FindObjectOfType<CameraController>(true); }
    std::string View() { return std::string(Director().animator->CurrentStateName()); }
    Engine::VirtualCamera& CameraNamed(const char* name) {
        return *World().Find(name)->GetComponent<Engine::VirtualCamera>();
    }
    Engine::Transform& LockPoint() { return *Director().lockPosition; }
    Tumbledome::GameConfig& Config() { return Manager().MutableConfigInternal(); }
    /// Hands the bomb over the way a tag does: the holder loses it, `to` receives it
    /// (which raises the class-wide bomb-owner event).
    void PassBomb(Character& to) {
        for (Character* c : Characters()) {
            if (c != &to && c->HasBomb()) c->HasBomb(false);
        }
        to.HasBomb(true);
    }
    /// Lets the brain finish any blend.
    void SettleView() { RunSeconds(World().FindObjectOfType<Engine::CameraBrain>()->DefaultBlend() + 0.05f); }
    /// Play with still opponents, the lock on the bomb holder only, everyone but the
    /// player and opponent 0 parked out of the way.
    Character& StartPlayWithOneSubject() {
        PassiveOpponents();
        NoWaves();
        StartPlay();
        Config().cameraLockLeadingPlayer = false;
        ParkOthers({&PlayerCharacter(), &Opponent(0)});
        return Opponent(0);
    }
    /// Holds the player at `playerAt` and opponent 0 at `subjectAt` for `frames` frames
    /// (put back and stopped before each); returns the farthest the shown camera moved
    /// in one of them.
    float Hold(Vec3 playerAt, Vec3 subjectAt, int frames) {
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            const Vec3 before = Engine::Camera::Main()->transform().Position();
            Teleport(PlayerCharacter(), playerAt);
            Teleport(Opponent(0), subjectAt);
            Step(1);
            largest = std::max(largest, glm::distance(Engine::Camera::Main()->transform().Position(), before));
        }
        return largest;
    }
};

TEST_F(CameraDirector, MenuShowsTheMenuViewAndPlayFollowsThePlayer) {
    EXPECT_EQ(View(), "Menu");
    Engine::VirtualCamera& menu = CameraNamed("MenuCamera");
    EXPECT_TRUE(menu.IsLive());
    SettleView();
    Engine::Camera* main = Engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transform().Position(), menu.transform().Position());
    EXPECT_FLOAT_EQ(main->FieldOfView(), menu.FieldOfView());

    StartPlay();
    EXPECT_EQ(View(), "FollowPlayer") << "the player starts with the bomb";
    Engine::VirtualCamera& follow = CameraNamed("PlayerCamera");
    EXPECT_TRUE(follow.IsLive());
    SettleView();
    const Vec3 centre = PlayerCharacter().Center().Position();
    const Vec3 expected = centre + follow.Follow()->FollowOffset();
    EXPECT_LT(glm::distance(main->transform().Position(), expected), 0.3f);
    // The follow view looks at the player: its centre is mid-screen.
    const Vec3 screen = main->WorldToScreenPoint(centre);
    EXPECT_NEAR(screen.x / Engine::Screen::Width(), 0.5f, 0.02f);
    EXPECT_NEAR(screen.y / Engine::Screen::Height(), 0.5f, 0.02f);
}

TEST_F(CameraDirector, BombPassingFromThePlayerLocksOntoTheNewHolderAtOnce) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Character& opponent = Opponent(0);
    PassBomb(opponent);
    EXPECT_EQ(View(), "Lock");
    EXPECT_EQ(LockPoint().Position(), opponent.Center().Position()) << "no glide from the player";
    EXPECT_TRUE(CameraNamed("LockBombOwnerCamera").IsLive());
    Step(3);
    // Within the default range the lock stays at its near end.
    EXPECT_LE(Director().DistanceToBomb(), Config().cameraLockPositionMaxDistanceFromPlayer + 1e-3f);
    EXPECT_EQ(Director().LockLerp(), 0.0f);
    EXPECT_EQ(Director().LockTargetOffset(), Config().cameraLockOffsetMin);
    Engine::CameraAim* aim = CameraNamed("LockBombOwnerCamera").Aim();
    EXPECT_EQ(aim->ScreenX(), Config().cameraLockAimScreenMin.x);
    EXPECT_EQ(aim->ScreenY(), Config().cameraLockAimScreenMin.y);

    // A hand-over between opponents glides: the point covers about 0.559 of the way.
    Character& second = Opponent(1);
    const Vec3 before = LockPoint().Position();
    PassBomb(second);
    EXPECT_EQ(LockPoint().Position(), before);
    Step(1);
    EXPECT_NE(LockPoint().Position(), before);
    EXPECT_NE(LockPoint().Position(), second.Center().Position());
}

TEST_F(CameraDirector, BombBackToThePlayerLocksOnTheLeaderElseFollows) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    PassBomb(Opponent(0));
    // A slam puts the second opponent ahead; the leaderboard announces it this frame.
    Manager().GameData()->AddAction(&Opponent(1), Tumbledome::Data::GameScoreAction::JumpKill);
    Step(1);
    ASSERT_EQ(Director().GameLeader(), &Opponent(1));
    PassBomb(PlayerCharacter());
    EXPECT_EQ(View(), "Lock") << "the leader is the subject now";
    Step(30);
    const float toLeader = glm::distance(LockPoint().Position(), Opponent(1).Center().Position());
    EXPECT_LT(toLeader, 0.5f);

    Config().cameraLockLeadingPlayer = false;
    Step(1);
    EXPECT_EQ(View(), "FollowPlayer") << "the lock update loses its subject";
    Director().OnGameLeaderChanged(&Opponent(1));
    EXPECT_EQ(View(), "FollowPlayer");
}

TEST_F(CameraDirector, ADestroyedBombHolderFallsBackToFollow) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Config().cameraLockLeadingPlayer = false;
    Character& opponent = Opponent(0);
    PassBomb(opponent);
    Step(1);
    ASSERT_EQ(View(), "Lock");
    World().Destroy(&opponent.gameObject());
    Step(2);
    EXPECT_EQ(View(), "FollowPlayer");
    EXPECT_EQ(Director().CurrentBombOwner(), nullptr);
}

TEST_F(CameraDirector, AFarSubjectKeepsTheLockPointAtItsMaximumDistance) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Character& opponent = Opponent(0);
    PassBomb(opponent);
    const Vec3 playerCentre = PlayerCharacter().Center().Position();
    Teleport(opponent, playerCentre + Vec3{40.0f, 0.0f, 0.0f});
    Step(40);
    const float distance = glm::distance(LockPoint().Position(), PlayerCharacter().Center().Position());
    EXPECT_NEAR(distance, Config().cameraLockPositionMaxDistanceFromPlayer, 0.05f);
    // The pivot of the lock camera faces the subject, level.
    const Vec3 forward = Director().lockCameraFollow->Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(forward, Engine::Normalized(LockPoint().Position() - PlayerCharacter().Center().Position())),
              0.9f);
}

TEST_F(CameraDirector, APlayerAtTheTopOfTheNearRampIsSeenOverTheRimInFollowAndLock) {
    // Straight behind a character at the top of the ramp on the camera's side, the play
    // views would stand far outside the bowl and look at it through the bowl's wall.
    Character& subject = StartPlayWithOneSubject();
    const auto& arena = runtime->Content().arena;
    const float top = arena.rampRadius - 0.8f;
    const Vec3 onTop = arena.center + Vec3{0.0f, arena.HeightAt(top) + 0.6f, -top};
    const Vec3 middle = arena.center + Vec3{0.0f, 0.5f, 2.0f};
    for (const char* view : {"FollowPlayer", "Lock"}) {
        if (std::string(view) == "Lock") PassBomb(subject);
        Hold(onTop, middle, 60);
        ASSERT_EQ(View(), view);
        const Engine::Camera& main = *Engine::Camera::Main();
        const Vec3 eye = main.transform().Position();
        const Vec3 across = eye - arena.center;
        EXPECT_LE(glm::length(Engine::Vec2{across.x, across.z}), arena.rampRadius + 4.0f + 1e-3f) << view;
        const Vec3 centre = PlayerCharacter().Center().Position();
        const Vec3 screen = main.WorldToScreenPoint(centre);
        EXPECT_GT(screen.z, 0.0f) << view;
        EXPECT_GT(screen.y, 0.0f) << view;
        EXPECT_LT(screen.y, Engine::Screen::Height()) << view;
        // Nothing of the bowl between the eye and the top of the bubble: it shows over the
        // ramp's edge, which rises steeply just behind it.
        const Vec3 bubbleTop = centre + Engine::kUp * PlayerCharacter().Radius();
        const auto hit =
            Engine::Physics::Raycast(eye, Engine::Normalized(bubbleTop - eye), glm::distance(eye, bubbleTop),
                                     Engine::Physics::GetMask({"Arena", "Floor"}), Engine::QueryTriggers::Ignore);
        EXPECT_FALSE(hit.has_value()) << view << ": the bowl hides the player, " << (hit ? hit->distance : 0.0f)
                                      << " m from the eye";
    }
}

TEST_F(CameraDirector, TheLockCameraTurnsRoundWithoutWhippingWhenTheSubjectCrossesThePlayer) {
    Character& subject = StartPlayWithOneSubject();
    const Vec3 here{0.0f, 0.5f, -2.0f};
    PassBomb(subject);
    Hold(here, here + Vec3{0.0f, 0.0f, 3.0f}, 90);
    ASSERT_EQ(View(), "Lock");
    EXPECT_LT(Engine::Camera::Main()->transform().Position().z, here.z) << "behind the player, facing the subject";

    // The subject jumps to the player's other side: the lock point glides through the
    // player and the heading towards it turns half round within a few frames.
    EXPECT_LT(Hold(here, here + Vec3{0.0f, 0.0f, -3.0f}, 120), 1.0f) << "metres in one frame";
    EXPECT_GT(Engine::Camera::Main()->transform().Position().z, here.z) << "round on the other side";
}

TEST_F(CameraDirector, APassToSomeoneBehindThePlayerGlidesRoundInsteadOfWhipping) {
    Character& subject = StartPlayWithOneSubject();
    const Vec3 here{0.0f, 0.5f, -2.0f};
    Hold(here, here + Vec3{6.0f, 0.0f, 0.0f}, 60); // the follow view settles behind the player
    ASSERT_EQ(View(), "FollowPlayer");
    auto heading = [] {
        const Vec3 f = Engine::Camera::Main()->transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    // The subject stands behind the player as the camera sees it: the lock view must
    // turn half round.
    const Vec3 behind =
        here -
        Engine::Normalized(Vec3{std::sin(glm::radians(heading())), 0.0f, std::cos(glm::radians(heading()))}) * 4.0f;
    Teleport(subject, behind);
    PassBomb(subject);
    const float start = heading();
    float fastest = 0.0f, last = start;
    int quarterTurnAt = -1;
    for (int i = 0; i < 180; ++i) {
        Teleport(PlayerCharacter(), here);
        Teleport(subject, behind);
        Step(1);
        const float now = heading();
        fastest = std::max(fastest, std::abs(std::remainder(now - last, 360.0f)) * 60.0f);
        if (quarterTurnAt < 0 && std::abs(std::remainder(now - start, 360.0f)) > 90.0f) quarterTurnAt = i;
        last = now;
    }
    ASSERT_EQ(View(), "Lock");
    EXPECT_LT(fastest, 300.0f) << "degrees a second at the fastest";
    EXPECT_GT(quarterTurnAt, 30) << "frames to turn a quarter: a glide takes more than half a second";
    Vec3 toSubject = behind - here;
    toSubject.y = 0.0f;
    const Vec3 f = Engine::Camera::Main()->transform().Forward();
    EXPECT_GT(glm::dot(Engine::Normalized(Vec3{f.x, 0.0f, f.z}), Engine::Normalized(toSubject)), 0.7f)
        << "round in the end, looking at the subject";
}

TEST_F(CameraDirector, InTheTurnedLockViewStickUpStillRollsAwayFromTheCamera) {
    Character& subject = StartPlayWithOneSubject();
    const Vec3 here{-4.0f, 0.5f, 0.0f};
    PassBomb(subject);
    Hold(here, here + Vec3{4.0f, 0.0f, 0.0f}, 90); // the subject on the player's +x side
    ASSERT_EQ(View(), "Lock");
    Vec3 forward = Engine::Camera::Main()->transform().Forward();
    forward.y = 0.0f;
    forward = Engine::Normalized(forward);
    EXPECT_GT(forward.x, 0.95f) << "the view looks from the player towards the subject";
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 1.0f});
    Step(1);
    const Engine::Vec2 axis = Tumbledome::PlayerOf(Level())->Axis;
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 0.0f});
    EXPECT_NEAR(axis.x, forward.x, 1e-3f);
    EXPECT_NEAR(axis.y, forward.z, 1e-3f);
}

TEST_F(CameraDirector, EventsOutsidePlayOnlyRecordAndGameOverShowsWinOrLose) {
    Director().OnGameLeaderChanged(&Opponent(0));
    EXPECT_EQ(View(), "Menu");
    EXPECT_EQ(Director().GameLeader(), &Opponent(0));

    StartPlay();
    EXPECT_EQ(View(), "FollowPlayer") << "pre-start plays the follow view";
    auto& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.winState);
    Step(2);
    EXPECT_EQ(View(), "Win");
}

TEST_F(CameraDirector, TheVictoryViewComesCloseToTheWinnerWhereverItStands) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    auto& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.winState);
    Step(2);
    ASSERT_EQ(View(), "Win");
    const auto& arena = runtime->Content().arena;
    const float top = arena.rampRadius - 0.8f;
    // In the water, then up the ramp on the far side and on the near side.
    for (const Vec3 spot : {Vec3{3.0f, 0.5f, 2.0f}, Vec3{0.0f, arena.HeightAt(top) + 0.6f, top},
                            Vec3{0.0f, arena.HeightAt(top) + 0.6f, -top}}) {
        for (int i = 0; i < 60; ++i) {
            Teleport(PlayerCharacter(), arena.center + spot);
            Step(1);
        }
        const Engine::Camera& main = *Engine::Camera::Main();
        const Vec3 eye = main.transform().Position();
        const Vec3 centre = PlayerCharacter().Center().Position();
        EXPECT_LT(glm::distance(eye, centre), 12.0f) << spot.z;
        const Vec3 screen = main.WorldToScreenPoint(centre);
        EXPECT_GT(screen.z, 0.0f) << spot.z;
        // Beside the result panel, which comes down the middle of a landscape screen.
        EXPECT_NEAR(screen.x / Engine::Screen::Width(), 0.83f, 0.02f) << spot.z;
        EXPECT_GT(screen.y / Engine::Screen::Height(), 0.3f) << spot.z;
        EXPECT_LT(screen.y / Engine::Screen::Height(), 0.6f) << spot.z;
        // From the arena's middle side: the winner stands against the wall, the camera
        // inside the dome.
        const Vec3 across = eye - arena.center;
        EXPECT_LT(glm::length(Engine::Vec2{across.x, across.z}), arena.rampRadius) << spot.z;
    }
}

TEST_F(CameraDirector, LosingShowsTheDefeatView) {
    StartPlay();
    auto& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.loseState);
    Step(2);
    EXPECT_EQ(View(), "Lose");
    EXPECT_TRUE(CameraNamed("LoseCamera").IsLive());
}

TEST_F(CameraDirector, FollowDistanceGrowsWithSizeAndTheLensWithSpeed) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    struct Case {
        int size;
        float multiplier;
    };
    // The shipped factor; with the construction default of 1.1, size 8 gives 1.1^7 = 1.9487.
    const float f = Config().playerSizeCameraFactor;
    for (const Case c : {Case{1, 1.0f}, Case{2, f}, Case{8, std::pow(f, 7.0f)}}) {
        PlayerCharacter().Size(c.size);
        EXPECT_NEAR(Director().CharacterSizeMultiplier(), c.multiplier, 1e-4f) << c.size;
        Step(1);
        // Between the near and the far distance after the lens, times the size's multiplier.
        const Engine::VirtualCamera& cam = CameraNamed("PlayerCamera");
        const float t =
            std::clamp((cam.FieldOfView() - Config().defaultFov) / (Config().maxFov - Config().defaultFov), 0.0f, 1.0f);
        const Vec3 expected =
            glm::mix(Config().playerCameraDistance, Config().playerMaxCameraDistance, t) * c.multiplier;
        EXPECT_NEAR(glm::distance(cam.Follow()->FollowOffset(), expected), 0.0f, 1e-3f) << c.size;
    }
    // Standing still settles the lens at the default.
    Teleport(PlayerCharacter(), PlayerCharacter().Body().Position());
    Step(1);
    EXPECT_NEAR(CameraNamed("PlayerCamera").FieldOfView(), Config().defaultFov, 0.5f);
}

TEST(CameraSmoothDamp, LensFromRestToFullSpeedIsRateLimited) {
    // 90 → 105 degrees at 60 frames per second, maxFovSpeed 20, smooth time one frame.
    const float dt = 1.0f / 60.0f;
    float v = 0.0f;
    float fov = 90.0f;
    float next = CameraController::SmoothDamp(fov, 105.0f, v, dt, 20.0f, dt);
    EXPECT_NEAR(next - fov, 0.186f, 0.001f);
    fov = next;
    for (int i = 0; i < 5; ++i) {
        next = CameraController::SmoothDamp(fov, 105.0f, v, dt, 20.0f, dt);
        // A short ring (0.215 on the second frame) before the steady 0.211.
        EXPECT_NEAR(next - fov, 0.211f, i == 0 ? 0.005f : 0.001f) << i;
        EXPECT_LE(next - fov, 20.0f * dt);
        fov = next;
    }
    // Never passes the target.
    for (int i = 0; i < 600; ++i) fov = CameraController::SmoothDamp(fov, 105.0f, v, dt, 20.0f, dt);
    EXPECT_EQ(fov, 105.0f);

    // Vector form with a fresh velocity each call: 1 - 3/6.8 of the way per frame.
    Vec3 vel{0.0f};
    const Vec3 moved = CameraController::SmoothDamp(Vec3{0.0f}, Vec3{1.0f, 0.0f, 0.0f}, vel, dt, 100.0f, dt);
    EXPECT_NEAR(moved.x, 1.0f - 3.0f / 6.8f, 1e-4f);
}

TEST_F(CameraDirector, ShakeRaisesTheNoiseForItsDurationThenStops) {
    auto& shake = Kestrelworks::Internal::Utilities::SimpleCameraShake::Instance();
    Engine::CameraNoise* noise = CameraNamed("PlayerCamera").Noise();
    ASSERT_NE(noise, nullptr);
    Step(1);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    shake.Shake();
    Step(1);
    EXPECT_EQ(noise->AmplitudeGain(), shake.ShakeAmplitude);
    EXPECT_EQ(noise->FrequencyGain(), shake.ShakeFrequency);
    RunSeconds(shake.ShakeDuration + 0.05f);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    EXPECT_EQ(shake.ElapsedTime(), 0.0f);
}

} // namespace

namespace {

class CameraDirectorRounds : public GameTest::GameFixture {
protected:
    std::string View() {
        return std::string(World().FindObjectOfType<CameraController>(true)->animator->CurrentStateName());
    }
    /// Hands the bomb over the way a tag does: the holder loses it, `to` receives it
    /// (which raises the class-wide bomb-owner event).
    void PassBomb(Character& to) {
        for (Character* c : Characters()) {
            if (c != &to && c->HasBomb()) c->HasBomb(false);
        }
        to.HasBomb(true);
    }
};

TEST_F(CameraDirectorRounds, ARoundThatIsNotTheLastReturnsToFollowAfterASecond) {
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Manager().MutableConfigInternal().cameraLockLeadingPlayer = false;
    PassBomb(Opponent(0));
    ASSERT_EQ(View(), "Lock");
    Tumbledome::GameRoundManager::Instance().OnTimerOver();
    ASSERT_FALSE(Tumbledome::GameRoundManager::Instance().HasPlayedAllRounds());
    RunSeconds(0.9f);
    EXPECT_EQ(View(), "Lock") << "playing=" << Tumbledome::GameManager::IsPlaying();
    RunSeconds(0.2f);
    EXPECT_EQ(View(), "FollowPlayer");
}

TEST_F(CameraDirectorRounds, ALockPointOnThePlayerKeepsTheRigFinite) {
    // A zero reach pins the lock point on the player's centre: there is no direction to
    // turn the group to, and the rig must keep its last heading rather than turn to NaN.
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Manager().MutableConfigInternal().cameraLockPositionMaxDistanceFromPlayer = 0.0f;
    PassBomb(Opponent(0));
    Step(30);
    CameraController& director = *World().FindObjectOfType<CameraController>(true);
    ASSERT_EQ(View(), "Lock");
    EXPECT_LT(director.DistanceToBomb(), 1e-3f);
    const Engine::Quat group = director.lockTargetGroup->transform().Rotation();
    const Vec3 pivot = director.lockCameraFollow->Forward();
    EXPECT_TRUE(std::isfinite(group.w) && std::isfinite(group.x) && std::isfinite(group.y) && std::isfinite(group.z));
    EXPECT_TRUE(std::isfinite(pivot.x) && std::isfinite(pivot.y) && std::isfinite(pivot.z));
    const Vec3 shown = Engine::Camera::Main()->transform().Position();
    EXPECT_TRUE(std::isfinite(shown.x) && std::isfinite(shown.y) && std::isfinite(shown.z));
}

} // namespace

namespace {

TEST_F(CameraDirectorRounds, LosingBeforeTheLastRoundKeepsTheDefeatView) {
    // The player explodes with the bomb: the game is lost though rounds were left, and
    // the return to the follow view that the round's end scheduled must not replace the
    // defeat view a second later.
    PassiveOpponents();
    NoWaves();
    StartPlay();
    Tumbledome::GameRoundManager::Instance().OnTimerOver();
    ASSERT_FALSE(Tumbledome::GameRoundManager::Instance().HasPlayedAllRounds());
    RunSeconds(Tumbledome::GameManager::kKnockOutShowSeconds + 0.1f);
    ASSERT_EQ(View(), "Lose");
    RunSeconds(1.5f);
    EXPECT_EQ(View(), "Lose");
}

} // namespace
