/*
 * Runs tweens and condition polls on a component of a simulated world, advancing it by hand and
 * recording what the callbacks receive. StartRoutine takes a tween as far as its first wait, so
 * the start value arrives before the next Step and later Steps deliver the rest. A Step made
 * before the start sets the frame delta the new tween sees first, so that order matters.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "foundation/tween/HelperRoutines.h"
#include "foundation/tween/Tween.h"
#include "foundation/tween/VectorExtensions.h"

#include <cmath>

namespace {

using EngineTest::WorldTest;
using Kestrelworks::Internal::Utilities::StartPolling;
using Kestrelworks::Internal::Utilities::Tween;
using Kestrelworks::Internal::Utilities::VectorExtensions;

class Host : public Engine::Component {};

TEST_F(WorldTest, FloatTweenReportsEveryFrameAndTheEndTwice) {
    std::vector<float> values;
    std::vector<float> over;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    Step(1, 0.1f); // the tween's first frame delta must be 0.1 s too
    host.StartRoutine(Tween::FloatTween(
        0, 10, 1, [&](float v) { values.push_back(v); }, [&](float v) { over.push_back(v); }));
    Step(12, 0.1f);
    // The interpolated values 0 to 10 and the repeated end make 12, so values[10] and values[11]
    // both stand for the end. Summed 0.1 s deltas need a tolerance, while the final report is
    // compared exactly.
    ASSERT_EQ(values.size(), 12u);
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], static_cast<float>(i), 1e-4f);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(over, (std::vector<float>{10.0f}));
}

TEST_F(WorldTest, IntTweenNeverPassesItsEndAndZeroDurationFinishesOnTheSecondStep) {
    std::vector<int> values;
    int over = -1;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(Tween::IntTween(
        0, 3, 0.25f, [&](int v) { values.push_back(v); }, [&](int v) { over = v; }));
    Step(30);
    for (int v : values) EXPECT_LE(v, 3);
    EXPECT_EQ(over, 3);

    std::vector<float> instant;
    host.StartRoutine(Tween::FloatTween(
        5, 9, 0, [&](float v) { instant.push_back(v); }, nullptr));
    // No Step has run since the start, so the 5 was reported inside StartRoutine. Even a zero
    // duration needs one more frame to reach 9.
    EXPECT_EQ(instant, (std::vector<float>{5.0f}));
    Step();
    EXPECT_EQ(instant, (std::vector<float>{5.0f, 9.0f}));
}

TEST_F(WorldTest, CurveTweenMultipliesInterpolatedValuesButNotTheEnd) {
    std::vector<Engine::Vec3> values;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    Step(1, 0.25f);
    host.StartRoutine(Tween::Vector3TweenCurveMultiply(
        {0, 0, 0}, {2, 2, 2}, 1, Engine::Curve::Linear(0, 2), [&](Engine::Vec3 v) { values.push_back(v); }, nullptr));
    Step(5, 0.25f);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[2], Engine::Vec3(1.0f)); // (0 + 2 * 0.5) * curve(0.5) = 1 * 1
    EXPECT_EQ(values[4], Engine::Vec3(4.0f)); // 2 * curve(1) = 2 * 2
    EXPECT_EQ(values[5], Engine::Vec3(2.0f)); // the end, unmultiplied
}

TEST_F(WorldTest, PollingCallsBackDuringStartWhenTheConditionHoldsAndOtherwiseAtItsInterval) {
    auto& host = world.CreateObject("h").AddComponent<Host>();
    int callbacks = 0;
    StartPolling(
        host, [] { return true; }, [&] { ++callbacks; }, 1.0f, true);
    EXPECT_EQ(callbacks, 1);
    bool ready = false;
    int checks = 0;
    StartPolling(
        host,
        [&] {
            ++checks;
            return ready;
        },
        [&] { ++callbacks; }, 0.5f, false);
    Engine::Time::TimeScale(0.0f); // a real-clock poll ignores the time scale
    // Checks at the start, 0.5 s and 1.0 s make three. The next half second covers the check at
    // 1.5 s, which sees ready and raises callbacks from 1 to 2.
    world.RunSeconds(1.05f);
    EXPECT_EQ(checks, 3);
    ready = true;
    world.RunSeconds(0.5f);
    EXPECT_EQ(callbacks, 2);
}

TEST(VectorExtensions, OverrideYReplacesOnlyY) {
    EXPECT_EQ(VectorExtensions::OverrideY({1, 2, 3}, 5), Engine::Vec3(1, 5, 3));
}

} // namespace
