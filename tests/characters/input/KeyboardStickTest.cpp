/*
 * Checks how keyboard keys and a gamepad stick share one axis value with the on-screen joystick. A
 * held on-screen stick goes before the keys, and the keys go before the gamepad stick. SetKeys and
 * SetStick act on the axis at once, so many checks follow them without a frame in between, while
 * Step is used to show that idle frames write nothing more. A recorder subscribed to the axis
 * keeps the order of changes, which the final value alone would hide.
 */
#include "characters/input/KeyboardStick.h"

#include "JoystickFixture.h"

#include <cmath>
#include <vector>

namespace InputTest {
namespace {

using Components::KeyboardStick;
using Components::UIJoystick;

/// Records every change of the axis value.
struct AxisRecorder {
    void On(Vec2 v) { seen.push_back(v); }
    std::vector<Vec2> seen;
};

class KeyboardStickTest : public JoystickTest {
protected:
    KeyboardStickTest() : keys(world.CreateObject("Keys").AddComponent<KeyboardStick>()) {
        keys.axis = &axis;
        axis.OnValueChange().Add(&recorder, &AxisRecorder::On);
    }
    // The recorder is destroyed before the base fixture, so a change of the axis during the rest
    // of the teardown would call into a dead object if it were still subscribed.
    ~KeyboardStickTest() override { axis.OnValueChange().Remove(&recorder, &AxisRecorder::On); }

    KeyboardStick& keys;
    AxisRecorder recorder;
};

// One over the square root of two: each component of a length 1 vector at 45 degrees.
constexpr float kDiagonal = 0.70710678f;

TEST_F(KeyboardStickTest, HeldKeysGiveAUnitDirection) {
    struct Case {
        bool up, down, left, right;
        Vec2 axis;
    };
    const std::vector<Case> cases = {
        {true, false, false, false, {0, 1}},
        {false, true, false, false, {0, -1}},
        {false, false, true, false, {-1, 0}},
        {false, false, false, true, {1, 0}},
        {true, false, false, true, {kDiagonal, kDiagonal}},
        {false, true, true, false, {-kDiagonal, -kDiagonal}},
        {true, true, false, true, {1, 0}}, // up and down cancel
        {true, true, true, true, {0, 0}},  // everything cancels
    };
    // Each call replaces the whole key state, so no release is needed between cases. Up and right
    // sum to (1, 1), length 1.414, and are scaled to 0.7071 each; with all four held the sum is
    // zero and must stay zero.
    for (const Case& c : cases) {
        keys.SetKeys(c.up, c.down, c.left, c.right);
        EXPECT_TRUE(Near(axis.Value(), c.axis)) << c.up << c.down << c.left << c.right;
        EXPECT_TRUE(Near(keys.Direction(), c.axis));
    }
}

TEST_F(KeyboardStickTest, ReleaseWritesZeroOnceAndAnIdleKeyboardNeverWrites) {
    axis.Value({0.3f, 0.4f}); // another input's value
    keys.SetKeys(false, false, false, false);
    Step(3);
    EXPECT_EQ(axis.Value(), (Vec2{0.3f, 0.4f})) << "nothing held: the axis is not touched";

    // Drops the change made by the direct write above, so that only the keyboard's own writes are
    // compared.
    recorder.seen.clear();
    keys.SetKeys(false, false, false, true);
    keys.SetKeys(false, false, false, true);
    Step(3);
    keys.SetKeys(false, false, false, false);
    Step(3);
    // The repeated SetKeys and the six idle frames add no entries: one write for the press, one
    // for the release.
    EXPECT_EQ(recorder.seen, (std::vector<Vec2>{{1, 0}, {0, 0}}));

    keys.SetKeys(true, false, false, false);
    keys.Enabled(false);
    EXPECT_EQ(axis.Value(), (Vec2{0, 0})) << "a disabled input lets go of its direction";
    // Keys set while disabled are remembered without being written; the frame after enabling
    // applies them.
    keys.SetKeys(false, false, true, false);
    EXPECT_EQ(axis.Value(), (Vec2{0, 0})) << "and writes nothing while disabled";
    keys.Enabled(true);
    Step();
    EXPECT_EQ(axis.Value(), (Vec2{-1, 0})) << "keys still held apply once enabled again";
}

TEST_F(KeyboardStickTest, GamepadStickHasADeadZoneAndKeysTakePrecedence) {
    keys.stickDeadZone = 0.2f;
    axis.Value({0.3f, 0.4f});
    // This stick's length is about 0.18, just inside the dead zone of 0.2.
    keys.SetStick({0.1f, -0.15f});
    EXPECT_EQ(axis.Value(), (Vec2{0.3f, 0.4f})) << "resting noise writes nothing";
    // The range past the dead zone is stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    keys.SetStick({0.6f, 0});
    EXPECT_TRUE(Near(axis.Value(), {0.5f, 0})) << "rescaled past the dead zone";
    keys.SetStick({1, 1});
    EXPECT_TRUE(Near(axis.Value(), {kDiagonal, kDiagonal})) << "a pad's corner is capped at length 1";
    keys.SetKeys(false, true, false, false);
    EXPECT_TRUE(Near(axis.Value(), {0, -1}));
    // The stick was not set again, so its last position must have been kept while the keys had
    // precedence.
    keys.SetKeys(false, false, false, false);
    EXPECT_TRUE(Near(axis.Value(), {kDiagonal, kDiagonal})) << "the stick again once the keys are let go";
    keys.SetStick({0, 0});
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
}

TEST_F(KeyboardStickTest, KeysDeferToAHeldOnScreenStickAndResumeWhenItLetsGo) {
    UIJoystick& j = Build<UIJoystick>();
    keys.joystick = &j;
    keys.SetKeys(false, false, false, true);
    ASSERT_EQ(axis.Value(), (Vec2{1, 0}));

    Press(0, {0, 0});
    // 50 units left on a radius of 100 gives -0.5, replacing the key's (1, 0).
    Move(0, {-50, 0});
    EXPECT_TRUE(Near(axis.Value(), {-0.5f, 0}));
    EXPECT_TRUE(keys.DefersToTouch());
    keys.SetKeys(true, false, false, false);
    Step(2);
    EXPECT_TRUE(Near(axis.Value(), {-0.5f, 0})) << "the finger owns the axis";

    Release(0, {-50, 0});
    EXPECT_EQ(axis.Value(), (Vec2{0, 1})) << "the key still held steers again in the same frame";

    // A tap that starts and ends within one frame, while a key is held.
    input.Press(1, ScreenOf({0, 0}));
    input.Move(1, ScreenOf({0, -40}));
    input.Release(1, ScreenOf({0, -40}));
    // The three pointer events are only queued until Step dispatches them, so clearing here loses
    // nothing. The frame must then give the drag (-40 / 100 = -0.4), the release's zero and the
    // held up key, in that order.
    recorder.seen.clear();
    Step();
    EXPECT_EQ(recorder.seen, (std::vector<Vec2>{{0, -0.4f}, {0, 0}, {0, 1}}));

    keys.SetKeys(false, false, false, false);
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    j.Enabled(false);
    keys.SetKeys(false, false, true, false);
    EXPECT_EQ(axis.Value(), (Vec2{-1, 0})) << "a disabled on-screen stick holds nothing";
}

} // namespace
} // namespace InputTest
