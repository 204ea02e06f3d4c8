/*
 * Checks the table that describes the members of GameConfig: names, member pointers, ranges and
 * configurator markers. A list written by hand serves as the reference, and the table is compared
 * with it by name, by address inside one config object and by order. Further tests go through the
 * same table entries to write a value, to collect the marked rows, and to hold markers and default
 * values against the field types and ranges.
 */
#include "match/config/GameConfigFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tumbledome {
namespace {

// Every GameConfig member, by hand, in the order the configuration declares them. The
// macro ties each name to the member of that name, so a table entry pointing at the wrong
// member (a copy-paste slip) cannot hide.
struct Expected {
    // Points at a string literal made by the macro below, so the view stays valid for the whole
    // run.
    std::string_view name;
    // Gives the member's address inside the config passed in. Addresses can be compared whatever
    // the member's type, so one signature serves floats, vectors and the action table alike.
    std::function<const void*(const GameConfig&)> address;
};
// Uses the one token both as text and as member access, so the name and the address cannot
// disagree, and a misspelt member does not compile.
#define TD_MEMBER(field)                                                                                               \
    Expected {                                                                                                         \
#field, [](const GameConfig& c) -> const void* { return &c.field; }                                            \
    }

// The test pairs this list with the table by index, so a new member must go in at the same
// position in both. An entry in the wrong place shows up as a name mismatch there.
const std::vector<Expected> kDeclared{
    TD_MEMBER(characterMoveForceMultiplier),
    TD_MEMBER(characterSwimForceMultiplier),
    TD_MEMBER(characterFallForceMultiplier),
    TD_MEMBER(characterRampForceMultiplier),
    TD_MEMBER(characterRampUpwardRange),
    TD_MEMBER(characterDrag),
    TD_MEMBER(characterFallVerticalVelocityThreshold),
    TD_MEMBER(characterFallGroundCheckRadiusMultiplier),
    TD_MEMBER(characterBombTagRepulseForce),
    TD_MEMBER(characterNormalTrailMinimumVelocity),
    TD_MEMBER(characterFastTrailMinimumVelocity),
    TD_MEMBER(characterSuperFastTrailMinimumVelocity),
    TD_MEMBER(characterTrailFadeDuration),
    TD_MEMBER(characterChargeMinimumVelocity),
    TD_MEMBER(characterChargeImpulse),
    TD_MEMBER(characterPushedDuration),
    TD_MEMBER(characterBumpedDuration),
    TD_MEMBER(characterSizeUpStep),
    TD_MEMBER(characterSizeUpDuration),
    TD_MEMBER(characterMaxSize),
    TD_MEMBER(characterKilledSquishScaleFactor),
    TD_MEMBER(characterKillerJumpForce),
    TD_MEMBER(playerAimLength),
    TD_MEMBER(gameRoundDuration),
    TD_MEMBER(gameRoundCount),
    TD_MEMBER(delayBetweenRounds),
    TD_MEMBER(gameActions),
    TD_MEMBER(delayBetweenWaves),
    TD_MEMBER(waveLifetime),
    TD_MEMBER(waveAppearHeight),
    TD_MEMBER(waveSpeedRange),
    TD_MEMBER(waveAngleThresholdToSurf),
    TD_MEMBER(waveSurfForceForward),
    TD_MEMBER(waveJumpForceForward),
    TD_MEMBER(waveJumpForceUpwards),
    TD_MEMBER(playerSizeCameraFactor),
    TD_MEMBER(playerCameraDistance),
    TD_MEMBER(playerMaxCameraDistance),
    TD_MEMBER(defaultFov),
    TD_MEMBER(maxFov),
    TD_MEMBER(velocityForMaxFov),
    TD_MEMBER(maxFovSpeed),
    TD_MEMBER(cameraLockBombOwner),
    TD_MEMBER(cameraLockSwitchOwnerDampingSpeed),
    TD_MEMBER(cameraLockPositionMaxDistanceFromPlayer),
    TD_MEMBER(cameraLockDistanceRange),
    TD_MEMBER(cameraLockDistanceDampingSpeed),
    TD_MEMBER(cameraLockOffsetMin),
    TD_MEMBER(cameraLockOffsetMax),
    TD_MEMBER(cameraLockOffsetDampingSpeed),
    TD_MEMBER(cameraLockAimScreenMin),
    TD_MEMBER(cameraLockAimScreenMax),
    TD_MEMBER(cameraScreenAimDampingSpeed),
    TD_MEMBER(cameraLockBombDistanceRange),
    TD_MEMBER(cameraLockLeadingPlayer),
    TD_MEMBER(ballMinTrailVelocity),
    TD_MEMBER(ballBumpMultiplier),
    TD_MEMBER(bumperForce),
    TD_MEMBER(bumperUpAngle),
    TD_MEMBER(bumperTouchedColor),
    TD_MEMBER(bombOwnerTargetColor),
    TD_MEMBER(iaAlive),
    TD_MEMBER(iaRampNormalizedDistanceToComeBack),
    TD_MEMBER(iaVelocityThresholdToTakeRamp),
    TD_MEMBER(hapticsBombReceived),
    TD_MEMBER(hapticsPushed),
    TD_MEMBER(hapticsSlam),
    TD_MEMBER(hapticsKnockedOut),
    TD_MEMBER(hapticsHeartbeatWindow),
    TD_MEMBER(hapticsHeartbeatSpacing),
    TD_MEMBER(opponentReactionSeconds),
    TD_MEMBER(opponentAimErrorDegrees),
    TD_MEMBER(opponentAlertDistance),
    TD_MEMBER(opponentSpeedFactor),
    TD_MEMBER(opponentPlayerFocus),
};
#undef TD_MEMBER

// Turns a table entry into an address by visiting its variant of member pointers. The explicit
// return type matters: std::visit needs the same result type for every alternative, and without it
// each member type would give its own pointer type.
const void* AddressThroughEntry(const GameConfigField& field, const GameConfig& config) {
    return std::visit([&](auto member) -> const void* { return &(config.*member); }, field.member);
}

TEST(GameConfigFields, TableListsEveryMemberInDeclarationOrderAndEachPointerReadsTheMemberItNames) {
    const GameConfig config;
    const auto fields = GameConfigFields();
    // Has to stop the test on a mismatch, because the loop indexes kDeclared with the size of
    // fields and could run past its end.
    ASSERT_EQ(fields.size(), kDeclared.size());
    // Null marks the first pass, which has no earlier member to compare with.
    const void* previous = nullptr;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(std::string(kDeclared[i].name));
        EXPECT_EQ(fields[i].name, kDeclared[i].name);
        const void* address = AddressThroughEntry(fields[i], config);
        EXPECT_EQ(address, kDeclared[i].address(config));
        // Members of one access level lie at increasing addresses in declaration order,
        // which the hand list above must follow too.
        if (previous) {
            // The strict comparison also catches a member listed twice in a row, since its two
            // addresses would be equal.
            EXPECT_LT(reinterpret_cast<std::uintptr_t>(previous), reinterpret_cast<std::uintptr_t>(address));
        }
        previous = address;
    }
}

TEST(GameConfigFields, WritingThroughAnEntryChangesThatMemberOnly) {
    GameConfig config;
    const GameConfigField* rounds = FindGameConfigField("gameRoundCount");
    // Fatal because the pointer is dereferenced from here on.
    ASSERT_NE(rounds, nullptr);
    ASSERT_EQ(rounds->Type(), ConfigFieldType::Int);
    // Asking for a type the field does not hold gives null instead of a converted value. The range
    // test below relies on this to pick its branch.
    EXPECT_EQ(rounds->Get<float>(config), nullptr);
    *rounds->Get<int>(config) = 5;
    EXPECT_EQ(config.gameRoundCount, 5);
    // Still the default of 30, which shows that the write of 5 landed in gameRoundCount and did
    // not spill into another int member.
    EXPECT_EQ(config.gameRoundDuration, 30);
    // The former key gameDuration, which the loader still accepts in a file, is not a field name,
    // so the lookup gives null.
    EXPECT_EQ(FindGameConfigField("gameDuration"), nullptr);
}

TEST(GameConfigFields, MarkedFieldsAreTheFortyFiveConfiguratorRowsInDeclarationOrder) {
    using K = ConfiguratorKind;
    // Names and kinds must match exactly, so a field left out here, such as waveSpeedRange or
    // gameActions, must carry no marker in the table.
    const std::vector<std::pair<std::string_view, K>> expected{
        {"characterMoveForceMultiplier", K::FloatValue},
        {"characterSwimForceMultiplier", K::FloatValue},
        {"characterFallForceMultiplier", K::FloatValue},
        {"characterRampForceMultiplier", K::FloatValue},
        {"characterDrag", K::FloatValue},
        {"characterFallVerticalVelocityThreshold", K::FloatValue},
        {"characterFallGroundCheckRadiusMultiplier", K::FloatValue},
        {"characterBombTagRepulseForce", K::FloatValue},
        {"characterNormalTrailMinimumVelocity", K::FloatValue},
        {"characterFastTrailMinimumVelocity", K::FloatValue},
        {"characterSuperFastTrailMinimumVelocity", K::FloatValue},
        {"characterTrailFadeDuration", K::FloatValue},
        {"characterChargeMinimumVelocity", K::FloatValue},
        {"characterChargeImpulse", K::FloatValue},
        {"characterPushedDuration", K::FloatValue},
        {"characterBumpedDuration", K::FloatValue},
        {"characterSizeUpStep", K::FloatValue},
        {"characterSizeUpDuration", K::FloatValue},
        {"characterMaxSize", K::IntValue},
        {"characterKilledSquishScaleFactor", K::FloatValue},
        {"characterKillerJumpForce", K::FloatValue},
        {"gameRoundDuration", K::IntValue},
        {"gameRoundCount", K::IntValue},
        {"delayBetweenRounds", K::FloatValue},
        {"delayBetweenWaves", K::FloatValue},
        {"waveLifetime", K::FloatValue},
        {"waveAppearHeight", K::FloatValue},
        {"playerSizeCameraFactor", K::FloatValue},
        {"playerCameraDistance", K::Vector3Value},
        {"playerMaxCameraDistance", K::Vector3Value},
        {"defaultFov", K::FloatValue},
        {"maxFov", K::FloatValue},
        {"velocityForMaxFov", K::FloatValue},
        {"maxFovSpeed", K::FloatValue},
        {"cameraLockBombOwner", K::BoolValue},
        {"cameraLockSwitchOwnerDampingSpeed", K::FloatValue},
        {"cameraLockPositionMaxDistanceFromPlayer", K::FloatValue},
        {"cameraLockDistanceRange", K::Vector3Value},
        {"cameraLockDistanceDampingSpeed", K::FloatValue},
        {"cameraLockOffsetMin", K::Vector3Value},
        {"cameraLockOffsetMax", K::Vector3Value},
        {"cameraLockOffsetDampingSpeed", K::FloatValue},
        {"cameraLockLeadingPlayer", K::BoolValue},
        {"bumperForce", K::FloatValue},
        {"bumperUpAngle", K::FloatValue},
    };
    // Checks the hand list itself, so that a row dropped from it and from the table together is
    // still noticed.
    ASSERT_EQ(expected.size(), 45u);

    // Filled in table order, which the first test ties to declaration order.
    std::vector<std::pair<std::string_view, K>> marked;
    for (const GameConfigField& field : GameConfigFields()) {
        if (!field.IsMarked()) continue;
        marked.emplace_back(field.name, field.configurator);
        // No marker sets a title or uses a slider: every row is titled with its field's name.
        EXPECT_EQ(field.Title(), field.name);
        // A set slider would fail even on a field whose marker kind is otherwise right.
        EXPECT_FALSE(field.slider.has_value()) << field.name;
    }
    // Compares length, order, names and kinds at once: an extra marker, a missing one, a swapped
    // pair or a FloatValue where IntValue belongs all fail here.
    EXPECT_EQ(marked, expected);
}

TEST(GameConfigFields, EveryMarkerMatchesTheTypeOfItsField) {
    for (const GameConfigField& field : GameConfigFields()) {
        SCOPED_TRACE(std::string(field.name));
        // There is no default case, so a new kind needs its own case here; without one its fields
        // would pass with no check of their type.
        switch (field.configurator) {
        // Unmarked fields may have any type.
        case ConfiguratorKind::None:
            break;
        // A slider edits a float just as the plain row does, so both kinds ask for the same field
        // type.
        case ConfiguratorKind::FloatValue:
        case ConfiguratorKind::SliderFloatValue:
            EXPECT_EQ(field.Type(), ConfigFieldType::Float);
            break;
        case ConfiguratorKind::IntValue:
            EXPECT_EQ(field.Type(), ConfigFieldType::Int);
            break;
        case ConfiguratorKind::BoolValue:
            EXPECT_EQ(field.Type(), ConfigFieldType::Bool);
            break;
        case ConfiguratorKind::Vector3Value:
            EXPECT_EQ(field.Type(), ConfigFieldType::Vec3);
            break;
        }
    }
}

TEST(GameConfigFields, DefaultsOfAFreshConfigurationLieInTheirSaneRanges) {
    // A range that rejects its own default would make the loader refuse a file that merely
    // restates the defaults.
    const GameConfig config;
    // A field enters at most one of the branches below, because Get gives null for the types it
    // does not hold.
    for (const GameConfigField& field : GameConfigFields()) {
        SCOPED_TRACE(std::string(field.name));
        if (const float* f = field.Get<float>(config)) {
            EXPECT_TRUE(field.range.Contains(*f));
        }
        if (const int* n = field.Get<int>(config)) {
            EXPECT_TRUE(field.range.Contains(*n));
        }
        if (const auto* v = field.Get<Engine::Vec2>(config)) {
            // One range applies to both components separately.
            EXPECT_TRUE(field.range.Contains(v->x) && field.range.Contains(v->y));
            // An ordered range adds a condition between the components: (2, 3) and (3, 3) pass,
            // while (15, 5) fails although both numbers may be in range. Unordered pairs skip this
            // test.
            EXPECT_TRUE(!field.range.ordered || v->x <= v->y);
        }
        if (const auto* c = field.Get<Engine::Rgba>(config)) {
            // Alpha is held to the same range as the three colour components.
            EXPECT_TRUE(field.range.Contains(c->r) && field.range.Contains(c->g) && field.range.Contains(c->b) &&
                        field.range.Contains(c->a));
        }
    }
}

} // namespace
} // namespace Tumbledome
