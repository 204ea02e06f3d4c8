/*
 * Pulls a slingshot stick about with simulated touches and checks the axis, knob, base and line
 * that result. The tests build the stick through the fixture, press before they move, and then
 * read the outcome back. Moves give absolute positions rather than steps, so a later move replaces
 * an earlier one. The expected numbers imply a radius of 100: the axis is the pull reversed and
 * divided by it, with upward pulls dropped.
 */
#include "characters/input/UISlingshotJoystick.h"

#include "JoystickFixture.h"
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <vector>

namespace InputTest {
namespace {

using Components::UISlingshotJoystick;

class UISlingshotJoystickTest : public JoystickTest {
protected:
    /// A slingshot with a three-point line on its own rectangle, red at no pull and blue
    /// at a full one.
    UISlingshotJoystick& BuildWithLine(std::function<void(UISlingshotJoystick&)> more = {}) {
        return Build<UISlingshotJoystick>([&](UISlingshotJoystick& s) {
            auto& l = s.gameObject().AddComponent<Engine::LineRenderer>();
            l.UseWorldSpace(false);
            l.PositionCount(3);
            s.lineRenderer = &l;
            s.lineMinColor = {1, 0, 0, 0};
            s.lineMaxColor = {0, 0, 1, 1};
            line = &l;
            // Runs last, so a test's own settings win over the ones above.
            if (more) more(s);
        });
    }

    // Set by BuildWithLine and not owned; null in a test that calls Build directly.
    Engine::LineRenderer* line = nullptr;
};

TEST_F(UISlingshotJoystickTest, AxisPointsAwayFromThePullAndOnlyDownwardPullsCountVertically) {
    Build<UISlingshotJoystick>();
    Press(0, {0, 0});
    struct Case {
        Vec2 pull;
        Vec2 axis;
        Vec2 knob;
        const char* what;
    };
    // Both parts of (-k, -k) are about -70.71, which makes the pull as long as the radius, so the
    // knob stays where it is dragged.
    const float k = 100.0f / std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {{-k, -k}, {0.70711f, 0.70711f}, {-k, -k}, "down and to the left: up and to the right"},
        {{50, -50}, {-0.5f, 0.5f}, {50, -50}, "down and to the right: up and to the left"},
        {{0, 80}, {0, 0}, {0, 0}, "straight up: nothing"},
        {{60, 80}, {-0.6f, 0}, {60, 0}, "up and sideways: only the sideways part, and the knob slides"},
        {{-50, 0}, {0.5f, 0}, {-50, 0}, "straight to the left"},
        {{0, -150}, {0, 1}, {0, -100}, "straight down beyond the radius: full, knob at the rim"},
        {{-300, -400}, {1, 1}, {-60, -80}, "each part is clamped on its own; the knob to the radius"},
    };
    // For (-300, -400) the reversed parts 3 and 4 are each cut to 1, while the knob shrinks the
    // whole length from 500 to 100 and lands on (-60, -80).
    for (const Case& c : cases) {
        Move(0, c.pull);
        EXPECT_TRUE(Near(axis.Value(), c.axis)) << c.what;
        EXPECT_TRUE(Near(Knob(), c.knob, 1e-3f)) << c.what;
    }
}

TEST_F(UISlingshotJoystickTest, LineRunsFromBaseToKnobAndShadesWithThePull) {
    UISlingshotJoystick& s = BuildWithLine();
    EXPECT_FALSE(line->Enabled()) << "hidden until the first pull";
    Press(0, {0, 0});
    EXPECT_FALSE(line->Enabled()) << "a press alone draws nothing";
    Move(0, {0, -50}); // half a pull
    EXPECT_TRUE(line->Enabled());
    ASSERT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(line->GetPosition(1), (Vec3{0, -25, 0}));
    EXPECT_EQ(line->GetPosition(2), (Vec3{0, -50, 0}));
    // The pull is 50 of 100, so each channel, alpha included, is halfway between the two line
    // colours.
    const Engine::Rgba half{0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(line->StartColor(), half);
    EXPECT_EQ(line->EndColor(), half);

    Move(0, {-300, -400}); // the axis is (1, 1): its length past 1 is clamped
    EXPECT_EQ(line->StartColor(), s.lineMaxColor);
    EXPECT_EQ(line->EndColor(), s.lineMaxColor);
    EXPECT_TRUE(Near(Flat(line->GetPosition(2)), {-60, -80}, 1e-3f)) << "the line ends on the knob";

    Release(0, {-300, -400});
    EXPECT_FALSE(line->Enabled());
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    EXPECT_FALSE(held.Value());
}

TEST_F(UISlingshotJoystickTest, LineWithFewerThanTwoPointsIsLeftAlone) {
    BuildWithLine();
    // Lowered after the build and before the pull, so the stick meets a line that has no second
    // end to place.
    line->PositionCount(1);
    Press(0, {0, 0});
    Move(0, {0, -50});
    EXPECT_FALSE(line->Enabled());
    EXPECT_TRUE(Near(axis.Value(), {0, 0.5f})) << "the stick itself still works";
}

TEST_F(UISlingshotJoystickTest, BaseNeverFloatsAndADynamicPressMovesIt) {
    UISlingshotJoystick& s = BuildWithLine([](UISlingshotJoystick& j) {
        j.floating = true;
        j.dynamic = true;
    });
    Press(0, {30, 20});
    EXPECT_TRUE(Near(Base(), {30, 20}));
    // The pull runs 420 below the base at (30, 20); the knob stops 100 below it, at y -80, and the
    // base does not follow.
    Move(0, {30, -400});
    EXPECT_TRUE(Near(s.ReferencePosition(), {30, 20})) << "floating is not honoured";
    EXPECT_TRUE(Near(Base(), {30, 20}));
    EXPECT_TRUE(Near(Knob(), {30, -80}));
    EXPECT_EQ(line->GetPosition(0), (Vec3{30, 20, 0})) << "the line starts at the moved base";
}

TEST_F(UISlingshotJoystickTest, DisablingOnlyClearsTheButtonAndEnablingBringsItHome) {
    UISlingshotJoystick& s = BuildWithLine([](UISlingshotJoystick& j) { j.dynamic = true; });
    Press(0, {30, 20});
    Move(0, {30, -30});
    ASSERT_TRUE(Near(axis.Value(), {0, 0.5f}));
    // Held is cleared without a release, while axis, knob, base and line stay as the half pull
    // left them.
    s.Enabled(false);
    EXPECT_FALSE(held.Value());
    EXPECT_TRUE(Near(axis.Value(), {0, 0.5f})) << "the axis is left as it was";
    EXPECT_TRUE(Near(Knob(), {30, -30}));
    EXPECT_TRUE(Near(Base(), {30, 20}));
    EXPECT_TRUE(line->Enabled());

    // Enabling does the full reset, even though the touch was never released.
    s.Enabled(true);
    EXPECT_TRUE(Near(Base(), {0, 0}));
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    EXPECT_TRUE(Near(s.ReferencePosition(), {0, 0}));
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    EXPECT_FALSE(s.Touching());
    EXPECT_FALSE(line->Enabled());
}

} // namespace
} // namespace InputTest
