/*
 * Checks that slow motion scales both game time and the physics step, and that normal speed
 * returns after the right real time. The duration is given in game time, so the real wait is
 * duration × factor. A new call replaces the wait that is pending, a zero duration has no end, and
 * destroying the manager restores the speed.
 */
#include "match/slowmotion/SlowMotionManager.h"

#include "engine/core/WorldFixture.h"

namespace {

using EngineTest::WorldTest;
using Tumbledome::SlowMotionManager;

TEST_F(WorldTest, SlowMotionHalvesTimeAndStepThenRestoresAfterRealTime) {
    auto& slow = SlowMotionManager::AddTo(world.CreateObject("slow"));
    slow.SetSlowMotionFactor(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    // The normal step of 0.02 s is scaled by the same 0.5.
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.01f);
    // The restoration is due after 2.0 × 0.5 = 1 s, so the speed is checked at 0.95 s and again at
    // 1.05 s.
    world.RunSeconds(0.95f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    world.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(WorldTest, ASecondCallReplacesThePendingRestorationAndZeroDurationHolds) {
    auto& slow = SlowMotionManager::AddTo(world.CreateObject("slow"));
    slow.SetSlowMotionFactor(0.5f, 1.0f); // would restore after 0.5 s
    world.RunSeconds(0.25f);
    slow.SetSlowMotionFactor(0.5f, 4.0f); // now after 2 s from here
    // That is 1.25 s after the first call, past its 0.5 s, so the first restoration must have been
    // dropped.
    world.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    world.RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);

    slow.SetSlowMotionFactor(0.25f, 0.0f);
    world.RunSeconds(10.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.25f);
    world.Destroy(&slow.gameObject());
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "destruction returns to normal speed";
}

} // namespace
