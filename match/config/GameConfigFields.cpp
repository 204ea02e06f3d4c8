#include "match/config/GameConfigFields.h"

#include <array>

namespace Tumbledome {

namespace {

// Sane ranges: every value must be one a working arena can have, so a slip of the
// keyboard (3e38 for a force, a 2e9-second round) is refused at load instead of flinging
// bubbles out of the world or overflowing a clock. The bounds are wide on purpose: a
// designer may push a value well past its usual span, only not into the absurd.
//   kOffset       offsets, climb components, come-back distance (either sign, 1 km);
//   kForce        forces, impulses and force multipliers (the shipped ones are 5..50);
//   kSpeed        speeds and speed thresholds, damping speeds (m/s or 1/s);
//   kDistance     lengths and heights (1 km);
//   kSeconds      durations and delays, up to an hour (0 is a legal "at once");
//   kRoundSeconds the round length, 1 s to an hour (a 0-second round would end unseen);
//   kWaveSeconds  the delay between waves, half a second to an hour (below it the eight
//                 spawn points are all taken in a few frames and every frame's attempt
//                 finds none free);
//   kDrag         the drag coefficient;
//   kFactor       ratios of sizes (0 allowed), kPositiveFactor those divided by or raised
//                 to a power of (velocityForMaxFov is a speed and so kPositiveSpeed);
//   kRounds       rounds per match; kSize a character's size steps;
//   kUnit         colour components and normalised screen points;
//   kFov          a lens angle strictly between 0 and 180 degrees;
//   kHalfTurn     an angle threshold of 0..180 degrees;
//   kQuarterTurn  a pitch of -90..90 degrees;
//   kOrderedSpeed, kOrderedDistance  (min, max) pairs fed to a random range or a clamp:
//                 both in range and min <= max (a clamp with min above max has no meaning).
constexpr FieldRange kOffset{-1000.0, 1000.0};
constexpr FieldRange kForce{0.0, 1000.0};
constexpr FieldRange kSpeed{0.0, 1000.0};
constexpr FieldRange kPositiveSpeed{0.0, 1000.0, true};
constexpr FieldRange kDistance{0.0, 1000.0};
constexpr FieldRange kSeconds{0.0, 3600.0};
constexpr FieldRange kRoundSeconds{1.0, 3600.0};
constexpr FieldRange kWaveSeconds{0.5, 3600.0};
constexpr FieldRange kDrag{0.0, 100.0};
constexpr FieldRange kFactor{0.0, 10.0};
constexpr FieldRange kPositiveFactor{0.0, 10.0, true};
constexpr FieldRange kRounds{1.0, 100.0};
constexpr FieldRange kSize{1.0, 64.0};
constexpr FieldRange kUnit{0.0, 1.0};
constexpr FieldRange kFov{0.0, 180.0, true, true};
constexpr FieldRange kHalfTurn{0.0, 180.0};
constexpr FieldRange kQuarterTurn{-90.0, 90.0};
constexpr FieldRange kOrderedSpeed{0.0, 1000.0, false, false, true};
constexpr FieldRange kOrderedDistance{0.0, 1000.0, false, false, true};
constexpr FieldRange kAny{};

// One entry per member; the macro keeps an entry's name and member the same identifier.
#define TD_CONFIG_FIELD(field, marker, range)                                                                          \
    GameConfigField { #field, &GameConfig::field, ConfiguratorKind::marker, {}, std::nullopt, range }

// Declaration order of GameConfig. Marked fields (the configurator kind is not None): 45.
constexpr std::array kFields{
    // Characters.
    TD_CONFIG_FIELD(characterMoveForceMultiplier, FloatValue, kForce),
    TD_CONFIG_FIELD(characterSwimForceMultiplier, FloatValue, kForce),
    TD_CONFIG_FIELD(characterFallForceMultiplier, FloatValue, kForce),
    TD_CONFIG_FIELD(characterRampForceMultiplier, FloatValue, kForce),
    TD_CONFIG_FIELD(characterRampUpwardRange, None, kOffset),
    TD_CONFIG_FIELD(characterDrag, FloatValue, kDrag),
    TD_CONFIG_FIELD(characterFallVerticalVelocityThreshold, FloatValue, kSpeed),
    TD_CONFIG_FIELD(characterFallGroundCheckRadiusMultiplier, FloatValue, kFactor),
    TD_CONFIG_FIELD(characterBombTagRepulseForce, FloatValue, kForce),
    TD_CONFIG_FIELD(characterNormalTrailMinimumVelocity, FloatValue, kSpeed),
    TD_CONFIG_FIELD(characterFastTrailMinimumVelocity, FloatValue, kSpeed),
    TD_CONFIG_FIELD(characterSuperFastTrailMinimumVelocity, FloatValue, kSpeed),
    TD_CONFIG_FIELD(characterTrailFadeDuration, FloatValue, kSeconds),
    TD_CONFIG_FIELD(characterChargeMinimumVelocity, FloatValue, kSpeed),
    TD_CONFIG_FIELD(characterChargeImpulse, FloatValue, kForce),
    TD_CONFIG_FIELD(characterPushedDuration, FloatValue, kSeconds),
    TD_CONFIG_FIELD(characterBumpedDuration, FloatValue, kSeconds),
    TD_CONFIG_FIELD(characterSizeUpStep, FloatValue, kPositiveFactor),
    TD_CONFIG_FIELD(characterSizeUpDuration, FloatValue, kSeconds),
    TD_CONFIG_FIELD(characterMaxSize, IntValue, kSize),
    TD_CONFIG_FIELD(characterKilledSquishScaleFactor, FloatValue, kFactor),
    TD_CONFIG_FIELD(characterKillerJumpForce, FloatValue, kForce),
    TD_CONFIG_FIELD(playerAimLength, None, kDistance),
    // Rounds and scoring.
    TD_CONFIG_FIELD(gameRoundDuration, IntValue, kRoundSeconds),
    TD_CONFIG_FIELD(gameRoundCount, IntValue, kRounds),
    TD_CONFIG_FIELD(delayBetweenRounds, FloatValue, kSeconds),
    TD_CONFIG_FIELD(gameActions, None, kAny),
    // Waves.
    TD_CONFIG_FIELD(delayBetweenWaves, FloatValue, kWaveSeconds),
    TD_CONFIG_FIELD(waveLifetime, FloatValue, kSeconds),
    TD_CONFIG_FIELD(waveAppearHeight, FloatValue, kDistance),
    TD_CONFIG_FIELD(waveSpeedRange, None, kOrderedSpeed),
    TD_CONFIG_FIELD(waveAngleThresholdToSurf, None, kHalfTurn),
    TD_CONFIG_FIELD(waveSurfForceForward, None, kForce),
    TD_CONFIG_FIELD(waveJumpForceForward, None, kForce),
    TD_CONFIG_FIELD(waveJumpForceUpwards, None, kForce),
    // Camera.
    TD_CONFIG_FIELD(playerSizeCameraFactor, FloatValue, kPositiveFactor),
    TD_CONFIG_FIELD(playerCameraDistance, Vector3Value, kOffset),
    TD_CONFIG_FIELD(playerMaxCameraDistance, Vector3Value, kOffset),
    TD_CONFIG_FIELD(defaultFov, FloatValue, kFov),
    TD_CONFIG_FIELD(maxFov, FloatValue, kFov),
    TD_CONFIG_FIELD(velocityForMaxFov, FloatValue, kPositiveSpeed),
    TD_CONFIG_FIELD(maxFovSpeed, FloatValue, kSpeed),
    TD_CONFIG_FIELD(cameraLockBombOwner, BoolValue, kAny),
    TD_CONFIG_FIELD(cameraLockSwitchOwnerDampingSpeed, FloatValue, kSpeed),
    TD_CONFIG_FIELD(cameraLockPositionMaxDistanceFromPlayer, FloatValue, kDistance),
    TD_CONFIG_FIELD(cameraLockDistanceRange, Vector3Value, kOffset),
    TD_CONFIG_FIELD(cameraLockDistanceDampingSpeed, FloatValue, kSpeed),
    TD_CONFIG_FIELD(cameraLockOffsetMin, Vector3Value, kOffset),
    TD_CONFIG_FIELD(cameraLockOffsetMax, Vector3Value, kOffset),
    TD_CONFIG_FIELD(cameraLockOffsetDampingSpeed, FloatValue, kSpeed),
    TD_CONFIG_FIELD(cameraLockAimScreenMin, None, kUnit),
    TD_CONFIG_FIELD(cameraLockAimScreenMax, None, kUnit),
    TD_CONFIG_FIELD(cameraScreenAimDampingSpeed, None, kSpeed),
    TD_CONFIG_FIELD(cameraLockBombDistanceRange, None, kOrderedDistance),
    TD_CONFIG_FIELD(cameraLockLeadingPlayer, BoolValue, kAny),
    // Ball and bumpers.
    TD_CONFIG_FIELD(ballMinTrailVelocity, None, kSpeed),
    TD_CONFIG_FIELD(ballBumpMultiplier, None, kFactor),
    TD_CONFIG_FIELD(bumperForce, FloatValue, kForce),
    TD_CONFIG_FIELD(bumperUpAngle, FloatValue, kQuarterTurn),
    TD_CONFIG_FIELD(bumperTouchedColor, None, kUnit),
    // Bomb and enemies.
    TD_CONFIG_FIELD(bombOwnerTargetColor, None, kUnit),
    TD_CONFIG_FIELD(iaAlive, None, kAny),
    TD_CONFIG_FIELD(iaRampNormalizedDistanceToComeBack, None, kOffset),
    TD_CONFIG_FIELD(iaVelocityThresholdToTakeRamp, None, kSpeed),
    // Haptics: durations and spacings in seconds.
    TD_CONFIG_FIELD(hapticsBombReceived, None, kSeconds),
    TD_CONFIG_FIELD(hapticsPushed, None, kSeconds),
    TD_CONFIG_FIELD(hapticsSlam, None, kSeconds),
    TD_CONFIG_FIELD(hapticsKnockedOut, None, kSeconds),
    TD_CONFIG_FIELD(hapticsHeartbeatWindow, None, kSeconds),
    TD_CONFIG_FIELD(hapticsHeartbeatSpacing, None, kSeconds),
    // Opponents by tournament stage.
    TD_CONFIG_FIELD(opponentReactionSeconds, None, kSeconds),
    TD_CONFIG_FIELD(opponentAimErrorDegrees, None, kQuarterTurn),
    TD_CONFIG_FIELD(opponentAlertDistance, None, kDistance),
    TD_CONFIG_FIELD(opponentSpeedFactor, None, kFactor),
    TD_CONFIG_FIELD(opponentPlayerFocus, None, kFactor),
};

#undef TD_CONFIG_FIELD

} // namespace

std::span<const GameConfigField> GameConfigFields() { return kFields; }

const GameConfigField* FindGameConfigField(std::string_view name) {
    for (const GameConfigField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string_view ToString(ConfigFieldType type) {
    switch (type) {
    case ConfigFieldType::Float:
        return "float";
    case ConfigFieldType::Int:
        return "int";
    case ConfigFieldType::Bool:
        return "bool";
    case ConfigFieldType::Vec2:
        return "Vec2";
    case ConfigFieldType::Vec3:
        return "Vec3";
    case ConfigFieldType::Rgba:
        return "Rgba";
    case ConfigFieldType::ScoreActions:
        return "GameScoreActions";
    case ConfigFieldType::Stages:
        return "StageValues";
    }
    return "?";
}

} // namespace Tumbledome
