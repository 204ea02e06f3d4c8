/*
 * Exercises the scoring record on its own, without a world: a test fills a table of point values
 * and intervals, builds GameData over it, feeds in counted or timed actions for fake contestants
 * and reads back counts, points and totals. Changes to the table are made before GameData is
 * constructed from it. Where the event is passed as null, recording has to work without it; one
 * test passes a real event and counts how often it is raised.
 */
#include "match/data/GameData.h"

#include "engine/core/DataAsset.h"
#include "foundation/databank/Event.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Tumbledome::Data::GameData;
using Tumbledome::Data::GameScoreAction;
using Tumbledome::Data::GameScoreActionType;

// Contestants are keys by identity only; any distinct addresses will do.
const auto* kA = reinterpret_cast<const Tumbledome::Contestant*>(0x10);
const auto* kB = reinterpret_cast<const Tumbledome::Contestant*>(0x20);

// The fourth value of an entry is its points and the fifth its interval in seconds. Counted
// entries score per call, so their interval stays 0.
Tumbledome::GameConfig ScoringConfig() {
    Tumbledome::GameConfig config;
    config.gameActions[GameScoreAction::GiveBomb] = {"Pass", "", GameScoreActionType::Count, 5, 0.0f};
    config.gameActions[GameScoreAction::EvadeBomb] = {"Evade", "", GameScoreActionType::Time, 10, 1.0f};
    config.gameActions[GameScoreAction::PushCharacter] = {"Push", "", GameScoreActionType::Count, 3, 0.0f};
    config.gameActions[GameScoreAction::CollisionKill] = {"Crash", "", GameScoreActionType::Count, 25, 0.0f};
    config.gameActions[GameScoreAction::JumpKill] = {"Slam", "", GameScoreActionType::Count, 30, 0.0f};
    return config;
}

TEST(GameData, CountsAndTimesScoreByTheirKind) {
    const auto config = ScoringConfig();
    GameData data(nullptr, config);
    EXPECT_EQ(data.GetTotalPoints(kA), 0);
    EXPECT_TRUE(data.GetCharacterActions(kA).empty());
    for (int i = 0; i < 3; ++i) data.AddAction(kA, GameScoreAction::GiveBomb);
    // The durations add up to 2.9 s, which holds two whole intervals of 1 s and scores 2 × 10 =
    // 20. Rounding to the nearest interval would give 3.
    data.IncreaseActionDuration(kA, GameScoreAction::EvadeBomb, 1.5f);
    data.IncreaseActionDuration(kA, GameScoreAction::EvadeBomb, 1.4f);
    EXPECT_EQ(data.GetActionCount(kA, GameScoreAction::GiveBomb), 3);
    EXPECT_EQ(data.GetPoints(kA, GameScoreAction::GiveBomb), 15);
    EXPECT_EQ(data.GetTimedActionCount(kA, GameScoreAction::EvadeBomb), 2);
    EXPECT_EQ(data.GetPoints(kA, GameScoreAction::EvadeBomb), 20);
    EXPECT_EQ(data.GetTotalPoints(kA), 35);
    EXPECT_EQ(data.GetCharacterActions(kA),
              (std::vector<GameScoreAction>{GameScoreAction::GiveBomb, GameScoreAction::EvadeBomb}));
    EXPECT_EQ(data.GetTotalPoints(kB), 0) << "records are per character";
}

TEST(GameData, ATimedActionBelowOneIntervalIsPerformedButScoresNothing) {
    const auto config = ScoringConfig();
    GameData data(nullptr, config);
    data.IncreaseActionDuration(kA, GameScoreAction::EvadeBomb, 0.3f);
    EXPECT_TRUE(data.HasPerformedAction(kA, GameScoreAction::EvadeBomb));
    EXPECT_EQ(data.GetPoints(kA, GameScoreAction::EvadeBomb), 0);
}

TEST(GameData, HugeScoresSaturateInsteadOfTurningNegative) {
    auto config = ScoringConfig();
    config.gameActions[GameScoreAction::EvadeBomb].point = 10000;
    config.gameActions[GameScoreAction::EvadeBomb].timeInterval = 0.01f;
    config.gameActions[GameScoreAction::JumpKill].point = 10000;
    GameData data(nullptr, config);
    // A week of evading at the finest interval: 6e7 intervals of 10,000 points each.
    data.IncreaseActionDuration(kA, GameScoreAction::EvadeBomb, 604800.0f);
    // About 6e7 intervals times 10,000 points is 6e11, far past INT_MAX (2,147,483,647).
    EXPECT_EQ(data.GetPoints(kA, GameScoreAction::EvadeBomb), INT_MAX);
    // 300,000 × 10,000 = 3e9 passes INT_MAX as well, so the total then adds two saturated values
    // and has to stop at the same ceiling.
    for (int i = 0; i < 300000; ++i) data.AddAction(kA, GameScoreAction::JumpKill);
    EXPECT_EQ(data.GetPoints(kA, GameScoreAction::JumpKill), INT_MAX);
    EXPECT_EQ(data.GetTotalPoints(kA), INT_MAX);
    // A duration too long for any interval count still gives the largest count.
    data.IncreaseActionDuration(kB, GameScoreAction::EvadeBomb, 3e38f);
    // Converting a float beyond the int range to int is undefined behaviour, so the limit has to
    // be applied before the conversion.
    EXPECT_EQ(data.GetTimedActionCount(kB, GameScoreAction::EvadeBomb), INT_MAX);
}

TEST(GameData, EveryChangeRaisesTheActionAddedEventOnce) {
    const auto config = ScoringConfig();
    auto& added = Engine::AssetRegistry::Create<Kestrelworks::Internal::DataBank::Event>("GameDataTest.actionAdded");
    int raised = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&raised};
    added.OnInvoked().Add(&counter, &Counter::Count);
    GameData data(&added, config);
    data.AddAction(kA, GameScoreAction::PushCharacter);
    // 0.016 s is far below the 1 s interval and earns no points, yet it still counts as a change.
    data.IncreaseActionDuration(kB, GameScoreAction::EvadeBomb, 0.016f);
    EXPECT_EQ(raised, 2);
    // The counter is a local, so it is unsubscribed before it goes out of scope and leaves a
    // dangling pointer in the event.
    added.OnInvoked().Remove(&counter, &Counter::Count);
}

TEST(GameData, AnActionMissingFromTheTableCannotBeTypedOrScored) {
    auto config = ScoringConfig();
    config.gameActions.erase(GameScoreAction::CollisionKill);
    GameData data(nullptr, config);
    // Recording an unlisted action does not throw; the missing entry shows up when its type or
    // points are asked for.
    data.AddAction(kA, GameScoreAction::CollisionKill);
    EXPECT_THROW(data.GetActionType(GameScoreAction::CollisionKill), std::out_of_range);
    EXPECT_THROW(data.GetPoints(kA, GameScoreAction::CollisionKill), std::out_of_range);
}

} // namespace
