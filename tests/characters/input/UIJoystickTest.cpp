/*
 * Drives the on-screen joystick with real pointer events and checks the axis, the held flag, and
 * where the knob and base end up. The axis is the pointer's offset from the reference position
 * divided by the radius, with its length capped at 1. The dynamic option moves that reference on a
 * press, the floating option moves it when a drag goes past the radius, and radiusIsScreenPercent
 * changes what the radius is measured in. Options are set in the Build callback, before the
 * joystick wakes. Press, Move and Release each run a frame, so their effect can be read straight
 * after.
 */
#include "JoystickFixture.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <string>
#include <vector>

namespace InputTest {
namespace {

using Components::UIJoystick;

class UIJoystickTest : public JoystickTest {};

TEST_F(UIJoystickTest, DragsAreMeasuredFromTheCentreAndClampedToTheRadius) {
    UIJoystick& j = Build<UIJoystick>();
    Press(0, {0, 0});
    struct Case {
        Vec2 pointer;
        Vec2 axis;
        Vec2 knob;
        const char* what;
    };
    // A diagonal drag past the rim leaves the knob 100 from the centre, about 70.71 along each
    // axis.
    const float k = 100.0f / std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {{3, 4}, {0.03f, 0.04f}, {3, 4}, "no dead zone: the smallest move steers"},
        {{100, 0}, {1, 0}, {100, 0}, "exactly the radius: full length"},
        {{0, -250}, {0, -1}, {0, -100}, "beyond it the length stays 1 and the knob stops at the rim"},
        {{-300, 300}, {-1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f)}, {-k, k}, "diagonals keep the direction"},
        {{0, 0}, {0, 0}, {0, 0}, "back on the centre: a zero axis, not an undefined one"},
    };
    // All cases run under one unbroken press, so each move must be measured from the centre and
    // not from the pointer's previous place.
    for (const Case& c : cases) {
        Move(0, c.pointer);
        EXPECT_TRUE(Near(axis.Value(), c.axis)) << c.what;
        EXPECT_TRUE(Near(Knob(), c.knob, 1e-3f)) << c.what;
        EXPECT_TRUE(Near(Base(), {0, 0})) << "a stick that does not float keeps its base: " << c.what;
    }
    EXPECT_TRUE(j.Touching());
    EXPECT_TRUE(held.Value());
}

TEST_F(UIJoystickTest, FloatingBaseSlidesSoTheKnobStaysUnderTheFinger) {
    UIJoystick& j = Build<UIJoystick>([](UIJoystick& s) { s.floating = true; });
    Press(0, {0, 0});
    // The finger is 150 past the radius of 100, so the base slides by 150 and the knob sits on its
    // rim at 250.
    Move(0, {250, 0});
    EXPECT_TRUE(Near(axis.Value(), {1, 0}));
    EXPECT_TRUE(Near(j.ReferencePosition(), {150, 0}));
    EXPECT_TRUE(Near(Base(), {150, 0}));
    EXPECT_TRUE(Near(Knob(), {250, 0})) << "under the finger";

    // Measured from the base at (150, 0) the offset is (100, 300), about 316 long. The base slides
    // some 216 along that line, to roughly (218, 205), which leaves it exactly one radius from the
    // finger.
    Move(0, {250, 300}); // far off at an angle: the base is dragged along behind
    EXPECT_NEAR(glm::length(axis.Value()), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(Knob(), {250, 300}, 1e-3f));
    EXPECT_NEAR(glm::length(Knob() - Base()), 100.0f, 1e-3f);

    // A copy taken before the next move, so the later checks compare against where the base stood
    // then.
    const Vec2 centre = j.ReferencePosition();
    Move(0, centre + Vec2{0, 50}); // inside the radius again: the base stays put
    EXPECT_TRUE(Near(axis.Value(), {0, 0.5f}));
    EXPECT_TRUE(Near(j.ReferencePosition(), centre));

    Release(0, centre + Vec2{0, 50});
    EXPECT_TRUE(Near(Knob(), centre)) << "the knob returns to the moved base";
    EXPECT_TRUE(Near(Base(), centre)) << "the base stays where it slid until disabled";
    EXPECT_TRUE(Near(axis.Value(), {0, 0}));
}

TEST_F(UIJoystickTest, RadiusAsAShareOfTheScreenWidthIsThatShareOfTheScreen) {
    UIJoystick& j = Build<UIJoystick>([](UIJoystick& s) {
        s.radiusIsScreenPercent = true;
        s.radius = 0.1f;
    });
    // The joystick is already built, so the radius has to follow the new width: 0.1 * 1080 = 108.
    Resize({1080, 1920});
    EXPECT_FLOAT_EQ(j.Radius(), 108.0f);
    Press(0, {0, 0});
    Move(0, {54, 0});
    EXPECT_TRUE(Near(axis.Value(), {0.5f, 0}));
    Release(0, {54, 0});

    // On a canvas that scales with the screen the rectangle's units are not pixels; the
    // knob still travels a tenth of the screen's width.
    canvas.scaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    Resize({1080, 2340});
    const float scale = canvas.ScaleFactor();
    // With a scale near 1, units and pixels would look alike and the checks below could not tell
    // them apart.
    ASSERT_GT(scale, 1.5f);
    EXPECT_NEAR(j.Radius() * scale, 108.0f, 1e-3f);
    // Taken after the resize, which moves the rectangle on screen. The offsets are in pixels, so
    // they go to the input directly instead of through Press and Move, which take the rectangle's
    // units.
    const Vec2 centre = ScreenOf({0, 0});
    input.Press(0, centre);
    input.Move(0, centre + Vec2{0, 54}); // 54 screen pixels
    Step();
    EXPECT_TRUE(Near(axis.Value(), {0, 0.5f}));
    input.Move(0, centre + Vec2{0, 108});
    Step();
    EXPECT_TRUE(Near(axis.Value(), {0, 1}));
    EXPECT_NEAR(knob->Position().y - centre.y, 108.0f, 1e-2f) << "the knob's travel on screen";

    // Changed while the pointer still holds the stick: 0.2 * 1080 = 216 pixels.
    j.DynamicSetRadiusValue(0.2f);
    EXPECT_NEAR(j.Radius() * scale, 216.0f, 1e-3f);
    j.radiusIsScreenPercent = false;
    j.DynamicSetRadiusValue(80.0f);
    EXPECT_FLOAT_EQ(j.Radius(), 80.0f) << "otherwise the radius is in the rectangle's units";
}

TEST_F(UIJoystickTest, PressAloneNeverWritesTheAxisAndReleaseWritesZero) {
    UIJoystick& j = Build<UIJoystick>();
    // A value that is not zero, so that a stray write by the press would show.
    axis.Value({0.25f, -0.5f}); // what another input left there
    // Pressed off centre on purpose: if a press steered, the axis would read (0.4, 0.3).
    Press(0, {40, 30});
    EXPECT_TRUE(j.Touching());
    EXPECT_EQ(j.CurrentPointerId(), 0);
    EXPECT_TRUE(held.Value());
    EXPECT_EQ(axis.Value(), (Vec2{0.25f, -0.5f})) << "a press does not steer";
    EXPECT_TRUE(Near(Knob(), {0, 0})) << "nor does it move a stick that is not dynamic";
    Release(0, {40, 30});
    EXPECT_FALSE(j.Touching());
    EXPECT_FALSE(held.Value());
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
}

TEST_F(UIJoystickTest, SecondPointerIsIgnoredWhileOneHoldsTheStick) {
    // Dynamic, because here a second press that got through would visibly carry the base to (60,
    // 60).
    UIJoystick& j = Build<UIJoystick>([](UIJoystick& s) { s.dynamic = true; });
    Press(3, {0, 0});
    Press(7, {60, 60});
    EXPECT_EQ(j.CurrentPointerId(), 3);
    EXPECT_TRUE(Near(Base(), {0, 0})) << "the second press does not move a dynamic base";
    Move(7, {-90, 60});
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    Move(3, {50, 0});
    EXPECT_TRUE(Near(axis.Value(), {0.5f, 0}));
    // Only the pointer that took hold may let go; otherwise lifting a second finger would stop the
    // character.
    Release(7, {-90, 60});
    EXPECT_TRUE(j.Touching()) << "releasing the other finger does not let go";
    EXPECT_TRUE(held.Value());
    EXPECT_TRUE(Near(axis.Value(), {0.5f, 0}));
    Release(3, {50, 0});
    EXPECT_FALSE(j.Touching());
    Press(7, {10, 10});
    EXPECT_EQ(j.CurrentPointerId(), 7) << "free again for any pointer";
}

TEST_F(UIJoystickTest, DynamicPressPutsTheBaseUnderTheFingerAndDragsCountFromThere) {
    UIJoystick& j = Build<UIJoystick>([](UIJoystick& s) { s.dynamic = true; });
    axis.Value({0.25f, 0.25f});
    Press(0, {-80, 40});
    EXPECT_TRUE(Near(Base(), {-80, 40}));
    EXPECT_TRUE(Near(Knob(), {-80, 40}));
    EXPECT_TRUE(Near(j.ReferencePosition(), {-80, 40}));
    EXPECT_EQ(axis.Value(), (Vec2{0.25f, 0.25f})) << "a dynamic press does not write the axis either";
    // The offset counts from the pressed point: (-80, 0) - (-80, 40) = (0, -40), or -0.4 of the
    // radius. The knob is still placed in the rectangle's coordinates.
    Move(0, {-80, 0});
    EXPECT_TRUE(Near(axis.Value(), {0, -0.4f}));
    EXPECT_TRUE(Near(Knob(), {-80, 0}));
    EXPECT_EQ(j.StartPosition(), (Vec3{0, 0, 0})) << "home is where the knob was authored";
}

TEST_F(UIJoystickTest, DisablingWhileHeldReturnsHomeAndLetsGo) {
    UIJoystick& j = Build<UIJoystick>([](UIJoystick& s) {
        s.dynamic = true;
        s.floating = true;
    });
    // The press puts the base at (60, -40). The move ends 240 from it, 140 past the radius, so the
    // base floats on to (200, -40).
    Press(0, {60, -40});
    Move(0, {300, -40});
    ASSERT_TRUE(Near(Base(), {200, -40}));
    // No frame is stepped before the checks, so disabling must itself reset the positions, the
    // axis and the held flag.
    j.Enabled(false);
    EXPECT_TRUE(Near(Base(), {0, 0}));
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    EXPECT_TRUE(Near(j.ReferencePosition(), {0, 0}));
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    EXPECT_FALSE(held.Value());
    EXPECT_FALSE(j.Touching());

    // Enabling does not restore the old hold: pointer 0 is still down, but without a new press its
    // moves are ignored.
    j.Enabled(true);
    Move(0, {0, 90}); // the finger that held it is still down, but it let go
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    Release(0, {0, 90});
    Press(1, {0, 0});
    Move(1, {0, 25});
    EXPECT_TRUE(Near(axis.Value(), {0, 0.25f})) << "a new press takes hold as usual";
}

TEST_F(UIJoystickTest, RadiusThatIsNotPositiveKeepsTheStickCentredAndSaysSo) {
    Build<UIJoystick>([](UIJoystick& s) { s.radius = 0.0f; });
    Press(0, {0, 0});
    // Two moves, so that a warning repeated on every drag would be counted twice. The axis must
    // stay zero where dividing by the radius has no meaning.
    Move(0, {30, 0});
    Move(0, {60, 0});
    EXPECT_EQ(axis.Value(), (Vec2{0, 0}));
    EXPECT_TRUE(Near(Knob(), {0, 0}));
    int warnings = 0;
    // Counts matching log lines; each match adds 1. The quoted name is the one Build gives the
    // joystick's root object.
    for (const std::string& line : lines_)
        warnings += line.find("Joystick 'Joystick': radius must be above 0") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "once, not on every move";
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace InputTest
