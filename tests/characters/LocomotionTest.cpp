/*
 * Checks how characters move in a running round: the trail that depends on speed, steering
 * relative to the camera, and the speeds won on the ramp and on the flat. Every test starts with
 * StartPlay, then feeds motion in by writing a body's velocity or by setting the shared
 * joystickAxis value. That value and the main camera are reached through globals, so tests that
 * push the stick set it back to zero afterwards. The two speed tests also print what they
 * measured, for judging the feel.
 */
#include "GameFixture.h"
#include "characters/CharacterRoster.h"
#include "content/GameAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

#include <cstdio>

namespace {

using GameTest::GameFixture;
using Tumbledome::Character;

class Locomotion : public GameFixture {
protected:
    // Runs after the base constructor has loaded the game and before any StartPlay. The wave
    // points only vanish at the end of a frame, and the frames StartPlay steps through supply it.
    Locomotion() {
        PassiveOpponents();
        NoWaves();
    }

    // Holds a character at a speed along +x for a number of frames.
    void Hold(Character& c, float speed, int frames) {
        // The velocity is written again before every frame because a step may change it. The speed
        // is therefore exact going into each frame, not necessarily coming out.
        for (int i = 0; i < frames; ++i) {
            c.Body().Velocity({speed, 0, 0});
            Step(1);
        }
    }
};

TEST_F(Locomotion, ATrailFadesOutAndComesBackAtFullLengthOnlyAfterItsFade) {
    StartPlay();
    Character& c = Opponent(0);
    ParkOthers({&c});
    Engine::TrailRenderer& trail = *c.trail;
    // Read before any fade has begun, so it stands for the authored length in the later checks.
    const float full = trail.Time();
    ASSERT_GT(full, 0.0f);
    Teleport(c, {-6, 0.5f, 0});
    Hold(c, 12.0f, 5); // in the normal band: the trail shows
    EXPECT_FLOAT_EQ(trail.Time(), full);
    // Six frames are 0.1 s, so the two checks below need a fade longer than that. The 60 frames
    // further down give it a full second to finish.
    Hold(c, 2.0f, 6); // out of the band: the fade starts
    EXPECT_LT(trail.Time(), full);
    EXPECT_GT(trail.Time(), 0.0f);
    Hold(c, 12.0f, 3); // back in the band while fading: it does not jump back
    EXPECT_LT(trail.Time(), full);
    Hold(c, 2.0f, 60); // the fade completes
    EXPECT_EQ(trail.Time(), 0.0f);
    Hold(c, 12.0f, 2);
    EXPECT_FLOAT_EQ(trail.Time(), full) << "full authored length on the first frame back in the band";
}

TEST_F(Locomotion, WithTheCameraYawedRightStickUpMovesTowardWorldPlusX) {
    StartPlay();
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The 30 degree pitch must not shorten the result: stick (0, 0.5) turned by the 90 degree yaw
    // has to arrive as (0.5, 0).
    camera->transform().Rotation(Engine::EulerDegrees({30.0f, 90.0f, 0.0f}));
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 0.5f});
    Step(1);
    Tumbledome::Player& player = *Tumbledome::PlayerOf(Level());
    EXPECT_NEAR(player.Axis.x, 0.5f, 1e-3f);
    EXPECT_NEAR(player.Axis.y, 0.0f, 1e-3f);
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 0.0f});
}

TEST_F(Locomotion, RollingDownTheRampFullStickReachesChargingSpeedAndPushesAnOpponent) {
    StartPlay();
    Character& player = PlayerCharacter();
    Character& target = Opponent(0);
    ParkOthers({&player, &target});
    player.HasBomb(false);
    target.HasBomb(true); // keep the player from handing the bomb on first
    // From the top of the ramp band down toward an opponent near the swim zone's edge.
    const auto& arena = runtime->Content().arena;
    const float start = arena.rampRadius - 0.8f;
    // Both characters stand at x = 0 on the negative z side, so a push toward +z rolls the player
    // down through the target. The 0.6 lifts it clear of the ramp's height at that radius.
    Teleport(player, {0, arena.center.y + arena.HeightAt(start) + 0.6f, -start});
    Teleport(target, {0, 0.5f, -(arena.swimRadius - 2.0f)});
    RunSeconds(0.3f);
    Engine::Camera::Main()->transform().Rotation(Engine::kIdentity); // stick up = world +z
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 1.0f});
    float seconds = 0.0f;
    float topSpeed = 0.0f;
    bool charged = false;
    // Ends at the first push or after 4 s, about 240 frames. Charging is latched on the way, since
    // it need not still be on when the push is seen.
    while (seconds < 4.0f && !target.IsPushed()) {
        Step(1);
        seconds += 1.0f / 60.0f;
        topSpeed = std::max(topSpeed, glm::length(player.Velocity()));
        charged = charged || player.IsCharging();
    }
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 0.0f});
    EXPECT_TRUE(charged);
    EXPECT_TRUE(target.IsPushed());
    std::printf("feel: ramp to push %.2f s, top speed %.1f m/s\n", seconds, topSpeed);
}

TEST_F(Locomotion, OnTheFlatSwimFloorFullStickSettlesBelowChargingSpeed) {
    StartPlay();
    Character& player = PlayerCharacter();
    ParkOthers({&player});
    player.HasBomb(false);
    Opponent(0).HasBomb(true);
    Teleport(player, {-8.0f, 0.5f, 0});
    RunSeconds(0.3f);
    Engine::Camera::Main()->transform().Rotation(Engine::EulerDegrees({0.0f, 90.0f, 0.0f})); // stick up = +x
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 1.0f});
    float speed = 0.0f;
    // Two seconds of full stick. Only the last frame's speed is kept, so the bounds below judge
    // where it settles and not a peak on the way.
    for (int i = 0; i < 120; ++i) {
        Step(1);
        speed = glm::length(player.Velocity());
    }
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 0.0f});
    EXPECT_LT(speed, 15.0f) << "the flat is not where speed is won";
    EXPECT_GT(speed, 4.0f);
    std::printf("feel: speed after 2 s on the flat %.1f m/s\n", speed);
}

} // namespace
