#pragma once
// Every gameplay tuning value: character physics, contact rules, sizes, round timing,
// scoring, waves, camera, ball and bumper, enemy behaviour.
//
// One instance per game scene, shared through Tuning by the game manager and every
// reader, and read at each use (never cached), so a value changed at run time, by the
// configurator, takes effect at its next use. The defaults below are those of a freshly created configuration; the shipped values come
// from assets/config/game_config.json (GameConfigLoader). The field table next to this
// file (GameConfigFields) lists these fields in this order: keep both in step.
#include "engine/core/Math.h"
#include "match/config/GameScoreActions.h"

#include <array>

namespace Tumbledome {

/// One value per tournament stage: first turn, quarter, semi final, final.
using StageValues = std::array<float, 4>;

struct GameConfig {
    // Characters.
    float characterMoveForceMultiplier = 5.0f;              ///< movement force when grounded in the water area
    float characterSwimForceMultiplier = 5.0f;              ///< movement force when knocked out (swimming)
    float characterFallForceMultiplier = 5.0f;              ///< movement force while airborne
    float characterRampForceMultiplier = 50.0f;             ///< movement force when grounded out of the water
    Engine::Vec2 characterRampUpwardRange{0.0f, 1.0f};      ///< climb component across the ramp band
    float characterDrag = 0.5f;                             ///< linear drag of the body
    float characterFallVerticalVelocityThreshold = 0.5f;    ///< least |vy| reported while airborne
    float characterFallGroundCheckRadiusMultiplier = 0.25f; ///< ground-test radius / bounds half-width
    float characterBombTagRepulseForce = 15.0f;             ///< throw of the giver at a bomb hand-over
    float characterNormalTrailMinimumVelocity = 10.0f;
    float characterFastTrailMinimumVelocity = 15.0f;
    float characterSuperFastTrailMinimumVelocity = 20.0f;
    float characterTrailFadeDuration = 0.5f;      ///< seconds
    float characterChargeMinimumVelocity = 15.0f; ///< speed from which a character charges
    float characterChargeImpulse = 5.0f;          ///< push impulse
    float characterPushedDuration = 1.0f;         ///< seconds in the pushed state
    float characterBumpedDuration = 1.0f;         ///< seconds in the bumped state
    float characterSizeUpStep = 1.25f;            ///< scale factor per size step
    float characterSizeUpDuration = 1.0f;         ///< seconds of the size change animation
    int characterMaxSize = 8;                     ///< largest size
    float characterKilledSquishScaleFactor = 0.8f;
    float characterKillerJumpForce = 15.0f; ///< bounce of a slammer
    float playerAimLength = 10.0f;          ///< length of the aim line

    // Rounds and scoring.
    int gameRoundDuration = 30;         ///< seconds per round (formerly "gameDuration")
    int gameRoundCount = 3;             ///< rounds per match
    float delayBetweenRounds = 2.0f;    ///< seconds
    Data::GameScoreActions gameActions; ///< authored; empty in a fresh configuration

    // Waves.
    float delayBetweenWaves = 4.0f; ///< seconds between spawn attempts
    float waveLifetime = 5.0f;      ///< seconds
    float waveAppearHeight = 5.0f;
    Engine::Vec2 waveSpeedRange{5.0f, 15.0f}; ///< (min, max), both included
    float waveAngleThresholdToSurf = 45.0f;   ///< degrees
    float waveSurfForceForward = 20.0f;
    float waveJumpForceForward = 15.0f;
    float waveJumpForceUpwards = 20.0f;

    // Camera.
    float playerSizeCameraFactor = 1.1f;
    Engine::Vec3 playerCameraDistance{0.0f, 12.0f, -12.0f};
    Engine::Vec3 playerMaxCameraDistance{0.0f, 12.0f, -12.0f};
    float defaultFov = 90.0f; ///< degrees
    float maxFov = 105.0f;    ///< degrees
    float velocityForMaxFov = 20.0f;
    float maxFovSpeed = 20.0f; ///< degrees per second
    bool cameraLockBombOwner = true;
    float cameraLockSwitchOwnerDampingSpeed = 100.0f;
    float cameraLockPositionMaxDistanceFromPlayer = 15.0f;
    Engine::Vec3 cameraLockDistanceRange{1.0f, 12.0f, 0.0f}; ///< carried, read by no one
    float cameraLockDistanceDampingSpeed = 2.0f;             ///< carried, read by no one
    Engine::Vec3 cameraLockOffsetMin{0.0f, 0.0f, 0.0f};
    Engine::Vec3 cameraLockOffsetMax{0.0f, 5.0f, 0.0f};
    float cameraLockOffsetDampingSpeed = 2.0f;              ///< carried, read by no one
    Engine::Vec2 cameraLockAimScreenMin{0.5f, 0.5f};        ///< screen point, 0..1
    Engine::Vec2 cameraLockAimScreenMax{0.5f, 0.5f};        ///< screen point, 0..1
    float cameraScreenAimDampingSpeed = 2.0f;               ///< carried, read by no one
    Engine::Vec2 cameraLockBombDistanceRange{15.0f, 30.0f}; ///< (near, far), near <= far
    bool cameraLockLeadingPlayer = true;

    // Ball and bumpers.
    float ballMinTrailVelocity = 5.0f;
    float ballBumpMultiplier = 1.2f;
    float bumperForce = 10.0f;
    float bumperUpAngle = -25.0f; ///< degrees; negative tilts the throw upwards
    Engine::Rgba bumperTouchedColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Bomb and enemies.
    Engine::Rgba bombOwnerTargetColor{1.0f, 0.0f, 0.0f, 1.0f}; ///< marker colour of the bomb holder
    bool iaAlive = true;                                       ///< enemies act only when true
    float iaRampNormalizedDistanceToComeBack = 0.75f;
    float iaVelocityThresholdToTakeRamp = 15.0f;

    // Haptics: (duration, spacing) of the pulse train of each moment, in real seconds
    // (services/haptics/HapticMoments). The first pulse comes one spacing after the start.
    Engine::Vec2 hapticsBombReceived{0.12f, 0.05f};   ///< medium: the player receives the bomb
    Engine::Vec2 hapticsPushed{0.2f, 0.08f};          ///< medium: the player is pushed
    Engine::Vec2 hapticsSlam{0.25f, 0.1f};            ///< heavy: the player slams an opponent
    Engine::Vec2 hapticsKnockedOut{0.6f, 0.15f};      ///< heavy: the player is knocked out
    float hapticsHeartbeatWindow = 5.0f;              ///< seconds left in the round when the heartbeat starts
    Engine::Vec2 hapticsHeartbeatSpacing{1.0f, 0.3f}; ///< seconds between beats at the window's start and at 0

    // Opponents by tournament stage (the saved stage picks the value): gentle at the first
    // turn, sharp in the final. The defaults change nothing.
    StageValues opponentReactionSeconds{0.0f, 0.0f, 0.0f, 0.0f}; ///< lag of the steering behind each decision
    StageValues opponentAimErrorDegrees{0.0f, 0.0f, 0.0f, 0.0f}; ///< largest error of the heading steered
    StageValues opponentAlertDistance{10.0f, 10.0f, 10.0f,
                                      10.0f};                ///< reach at which neighbours and the holder are noticed
    StageValues opponentSpeedFactor{1.0f, 1.0f, 1.0f, 1.0f}; ///< times the full steering force
    StageValues opponentPlayerFocus{1.0f, 1.0f, 1.0f,
                                    1.0f}; ///< the player's distance counts times this when choosing the nearest

    /// The value of `values` for `stage` (clamped to the four stages).
    static float ForStage(const StageValues& values, int stage) {
        return values[static_cast<std::size_t>(stage < 0 ? 0 : stage > 3 ? 3 : stage)];
    }
};

} // namespace Tumbledome
