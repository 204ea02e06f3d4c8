#include "match/config/GameConfigFields.h"

#include <array>

namespace Tumbledome {

namespace {

// Sane ranges. They reject only values that cannot mean anything:
//   kAny          every finite value (offsets, climb components, come-back distance: a
//                 designer may push these past their usual span on purpose);
//   kNonNegative  forces, multipliers, speeds, drags, durations and delays (a negative
//                 one turns the rule around or runs a clock backwards; 0 is a legal
//                 "off" or "at once": a 0-second timer simply ends on the next frame);
//   kPositive     values something is divided by or raised to a power of
//                 (velocityForMaxFov, characterSizeUpStep, playerSizeCameraFactor) and
//                 the round length (a 0-second round would end before it is seen);
//   kAtLeastOne   counts of rounds and sizes;
//   kUnit         colour components and normalised screen points;
//   kFov          a lens angle strictly between 0 and 180 degrees;
//   kHalfTurn     an angle threshold of 0..180 degrees;
//   kQuarterTurn  a pitch of -90..90 degrees;
//   kOrderedNonNegative  (min, max) pairs fed to a random range or a clamp: both >= 0
//                 and min <= max (a clamp with min above max has no meaning).
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr FieldRange kAny{};
constexpr FieldRange kNonNegative{0.0, kInf};
constexpr FieldRange kPositive{0.0, kInf, true};
constexpr FieldRange kAtLeastOne{1.0, kInf};
constexpr FieldRange kUnit{0.0, 1.0};
constexpr FieldRange kFov{0.0, 180.0, true, true};
constexpr FieldRange kHalfTurn{0.0, 180.0};
constexpr FieldRange kQuarterTurn{-90.0, 90.0};
constexpr FieldRange kOrderedNonNegative{0.0, kInf, false, false, true};

// One entry per member; the macro keeps an entry's name and member the same identifier.
#define TD_CONFIG_FIELD(field, marker, range) \
    GameConfigField { #field, &GameConfig::field, ConfiguratorKind::marker, {}, std::nullopt, range }

// Declaration order of GameConfig. Marked fields (the configurator kind is not None): 45.
constexpr std::array kFields{
    // Characters.
    TD_CONFIG_FIELD(characterMoveForceMultiplier, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterSwimForceMultiplier, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterFallForceMultiplier, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterRampForceMultiplier, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterRampUpwardRange, None, kAny),
    TD_CONFIG_FIELD(characterDrag, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterFallVerticalVelocityThreshold, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterFallGroundCheckRadiusMultiplier, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterBombTagRepulseForce, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterNormalTrailMinimumVelocity, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterFastTrailMinimumVelocity, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterSuperFastTrailMinimumVelocity, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterTrailFadeDuration, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterChargeMinimumVelocity, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterChargeImpulse, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterPushedDuration, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterBumpedDuration, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterSizeUpStep, FloatValue, kPositive),
    TD_CONFIG_FIELD(characterSizeUpDuration, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterMaxSize, IntValue, kAtLeastOne),
    TD_CONFIG_FIELD(characterKilledSquishScaleFactor, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(characterKillerJumpForce, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(playerAimLength, None, kNonNegative),
    // Rounds and scoring.
    TD_CONFIG_FIELD(gameRoundDuration, IntValue, kPositive),
    TD_CONFIG_FIELD(gameRoundCount, IntValue, kAtLeastOne),
    TD_CONFIG_FIELD(delayBetweenRounds, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(gameActions, None, kAny),
    // Waves.
    TD_CONFIG_FIELD(delayBetweenWaves, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(waveLifetime, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(waveAppearHeight, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(waveSpeedRange, None, kOrderedNonNegative),
    TD_CONFIG_FIELD(waveAngleThresholdToSurf, None, kHalfTurn),
    TD_CONFIG_FIELD(waveSurfForceForward, None, kNonNegative),
    TD_CONFIG_FIELD(waveJumpForceForward, None, kNonNegative),
    TD_CONFIG_FIELD(waveJumpForceUpwards, None, kNonNegative),
    // Camera.
    TD_CONFIG_FIELD(playerSizeCameraFactor, FloatValue, kPositive),
    TD_CONFIG_FIELD(playerCameraDistance, Vector3Value, kAny),
    TD_CONFIG_FIELD(playerMaxCameraDistance, Vector3Value, kAny),
    TD_CONFIG_FIELD(defaultFov, FloatValue, kFov),
    TD_CONFIG_FIELD(maxFov, FloatValue, kFov),
    TD_CONFIG_FIELD(velocityForMaxFov, FloatValue, kPositive),
    TD_CONFIG_FIELD(maxFovSpeed, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(cameraLockBombOwner, BoolValue, kAny),
    TD_CONFIG_FIELD(cameraLockSwitchOwnerDampingSpeed, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(cameraLockPositionMaxDistanceFromPlayer, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(cameraLockDistanceRange, Vector3Value, kAny),
    TD_CONFIG_FIELD(cameraLockDistanceDampingSpeed, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(cameraLockOffsetMin, Vector3Value, kAny),
    TD_CONFIG_FIELD(cameraLockOffsetMax, Vector3Value, kAny),
    TD_CONFIG_FIELD(cameraLockOffsetDampingSpeed, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(cameraLockAimScreenMin, None, kUnit),
    TD_CONFIG_FIELD(cameraLockAimScreenMax, None, kUnit),
    TD_CONFIG_FIELD(cameraScreenAimDampingSpeed, None, kNonNegative),
    TD_CONFIG_FIELD(cameraLockBombDistanceRange, None, kOrderedNonNegative),
    TD_CONFIG_FIELD(cameraLockLeadingPlayer, BoolValue, kAny),
    // Ball and bumpers.
    TD_CONFIG_FIELD(ballMinTrailVelocity, None, kNonNegative),
    TD_CONFIG_FIELD(ballBumpMultiplier, None, kNonNegative),
    TD_CONFIG_FIELD(bumperForce, FloatValue, kNonNegative),
    TD_CONFIG_FIELD(bumperUpAngle, FloatValue, kQuarterTurn),
    TD_CONFIG_FIELD(bumperTouchedColor, None, kUnit),
    // Bomb and enemies.
    TD_CONFIG_FIELD(bombOwnerTargetColor, None, kUnit),
    TD_CONFIG_FIELD(iaAlive, None, kAny),
    TD_CONFIG_FIELD(iaRampNormalizedDistanceToComeBack, None, kAny),
    TD_CONFIG_FIELD(iaVelocityThresholdToTakeRamp, None, kNonNegative),
    // Haptics.
    TD_CONFIG_FIELD(hapticsBombReceived, None, kNonNegative),
    TD_CONFIG_FIELD(hapticsPushed, None, kNonNegative),
    TD_CONFIG_FIELD(hapticsSlam, None, kNonNegative),
    TD_CONFIG_FIELD(hapticsKnockedOut, None, kNonNegative),
    TD_CONFIG_FIELD(hapticsHeartbeatWindow, None, kNonNegative),
    TD_CONFIG_FIELD(hapticsHeartbeatSpacing, None, kNonNegative),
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
    case ConfigFieldType::Float: return "float";
    case ConfigFieldType::Int: return "int";
    case ConfigFieldType::Bool: return "bool";
    case ConfigFieldType::Vec2: return "Vec2";
    case ConfigFieldType::Vec3: return "Vec3";
    case ConfigFieldType::Rgba: return "Rgba";
    case ConfigFieldType::ScoreActions: return "GameScoreActions";
    }
    return "?";
}

} // namespace Tumbledome
