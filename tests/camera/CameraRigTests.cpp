// The virtual-camera rig in a bare world: the brain's choice and blend, the follow and
// aim parts against the real camera's projection, target groups, noise and the
// animator-driven view selector.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraStateSelector.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vec3;

// Checks the virtual-camera rig in a world holding little more than the cameras under test.
// Virtual cameras carry a pose, a lens and a priority, the brain chooses one and blends towards
// it, and the single real camera shows the result. Tests therefore set up virtual cameras, run
// frames, then read the real camera's transform, field of view or projection. Frames must run
// before a changed pose can be seen, while IsLive answers at once. Target groups and noise are
// also read directly, since their values do not need the brain.
class RigFixture : public ::testing::Test {
protected:
    // The brain sits on the same object as the real camera, and that camera is marked as the main
    // one. Both pointers refer to components of a world object, so they are only valid while
    // `world` lives and must not be deleted here.
    RigFixture() {
        auto& object = world.CreateObject("Main Camera");
        camera = &object.AddComponent<Engine::Camera>();
        camera->MainCamera(true);
        brain = &object.AddComponent<Engine::CameraBrain>();
    }
    // The screen size is shared by the whole process, not held by the world. Without this reset
    // the upright phone size that the aim test ends on would leak into later tests that read
    // Screen::Width or Screen::Height.
    ~RigFixture() override { Engine::Screen::Size(Engine::Screen::kDefaultSize); }

    // The order of calls matters: cameras are enabled as they are created, and on equal priority
    // the latest enabled one wins. The returned reference belongs to the world. The camera starts
    // without follow or aim parts, so its own transform decides the view until a test adds them.
    Engine::VirtualCamera& MakeCamera(const char* name, Vec3 position, float fov, int priority) {
        auto& object = world.CreateObject(name);
        object.transform().Position(position);
        auto& cam = object.AddComponent<Engine::VirtualCamera>();
        cam.FieldOfView(fov);
        cam.Priority(priority);
        return cam;
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
};

TEST_F(RigFixture, BrainBlendEasesAndReachesTheNewCameraExactlyAtItsEnd) {
    // Half a second is 30 frames at 60 frames per second, and every frame count below is measured
    // against that.
    brain->DefaultBlend(0.5f);
    auto& a = MakeCamera("A", {0.0f, 0.0f, 0.0f}, 40.0f, 10);
    auto& b = MakeCamera("B", {10.0f, 0.0f, 0.0f}, 80.0f, 5);
    world.RunFrames(1);
    // The first live camera is a cut.
    EXPECT_EQ(camera->transform().Position(), a.transform().Position());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_TRUE(a.IsLive());

    b.Priority(20);
    EXPECT_TRUE(b.IsLive()) << "a priority change is seen by the next choice";
    EXPECT_FALSE(a.IsLive());
    // This frame starts the blend at zero progress, so the 30 blend frames are counted after it.
    world.RunFrames(1); // the switch frame still shows where the view was
    EXPECT_EQ(camera->transform().Position(), Vec3(0.0f));
    world.RunFrames(15); // half way: the ease in-out is at exactly one half
    EXPECT_NEAR(camera->transform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);
    // 18 of 30 frames is 0.6 of the time, where a linear blend would stand at exactly 6.0. Being
    // past that shows the ease is already ahead in the second half.
    world.RunFrames(3); // eased: the first and last thirds move less than a linear blend
    EXPECT_GT(camera->transform().Position().x, 6.0f);
    world.RunFrames(11); // 29 frames of 30
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(camera->transform().Position().x, 10.0f);
    // The thirtieth frame ends the blend. The comparisons are exact because the view must now be
    // the new camera's own pose, not an interpolation that merely comes near it.
    world.RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->transform().Position(), b.transform().Position());
    EXPECT_EQ(camera->FieldOfView(), 80.0f);
}

TEST_F(RigFixture, InterruptedBlendStartsFromTheShownPoseAndTieGoesToTheLatestEnabled) {
    brain->DefaultBlend(1.0f);
    MakeCamera("A", {0.0f, 0.0f, 0.0f}, 60.0f, 10);
    auto& b = MakeCamera("B", {10.0f, 0.0f, 0.0f}, 60.0f, 5);
    world.RunFrames(1);
    b.Priority(10); // tie: B was enabled later
    // One switch frame plus 30 of the 60 blend frames, so the view is interrupted well away from
    // both ends. Had the tie gone to A, x would have stayed at 0 and the lower bound would fail.
    world.RunFrames(31);
    const float shown = camera->transform().Position().x;
    EXPECT_GT(shown, 1.0f);
    EXPECT_LT(shown, 9.0f);
    b.Enabled(false); // back to A: no jump
    world.RunFrames(1);
    // Starting the new blend from B's full pose would show x = 10 here, and cutting to A would
    // show 0.
    EXPECT_FLOAT_EQ(camera->transform().Position().x, shown);
    // The switch frame has already run, so these 60 frames are the whole one-second blend and A
    // must be reached exactly.
    world.RunFrames(60);
    EXPECT_EQ(camera->transform().Position().x, 0.0f);
}

TEST_F(RigFixture, AimShowsTheTargetAtTheScreenPointInBothOrientations) {
    auto& targetObject = world.CreateObject("Target");
    targetObject.transform().Position({3.0f, 1.0f, 20.0f});
    auto& cam = MakeCamera("Aimed", {0.0f, 5.0f, -4.0f}, 50.0f, 10);
    cam.LookAtTarget(&targetObject.transform());
    auto& aim = cam.AddAim();
    // The aim frames through the same lens as the real camera's projection, so a point
    // off the centre lands where it was asked for on a window and on an upright phone.
    for (const Engine::Vec2 viewport : {Engine::Vec2{1280.0f, 720.0f}, Engine::Vec2{1080.0f, 2340.0f}}) {
        Engine::Screen::Size(viewport);
        const Engine::Vec2 points[] = {{0.5f, 0.5f}, {0.7f, 0.3f}, {0.2f, 0.8f}};
        for (Engine::Vec2 p : points) {
            aim.ScreenX(p.x);
            aim.ScreenY(p.y);
            // A single frame per point means the new screen point has to take full effect at once;
            // any damping in the aim would miss the tolerance.
            world.RunFrames(1);
            const Vec3 screen = camera->WorldToScreenPoint(targetObject.transform().Position(), viewport);
            EXPECT_NEAR(screen.x / viewport.x, p.x, 1e-3f) << viewport.x << ": " << p.x << "," << p.y;
            EXPECT_NEAR(screen.y / viewport.y, p.y, 1e-3f) << viewport.x << ": " << p.x << "," << p.y;
            // A point behind the camera can still project to plausible x and y values, so the
            // depth is checked as well.
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_NEAR(camera->transform().Right().y, 0.0f, 1e-4f) << "world up is kept: no roll";
        }
    }
}

TEST_F(RigFixture, FollowOffsetIsBoundInWorldOrTargetAxes) {
    auto& targetObject = world.CreateObject("Target");
    targetObject.transform().Position({2.0f, 0.0f, 2.0f});
    targetObject.transform().EulerAngles({30.0f, 90.0f, 0.0f}); // pitched and turned to +x
    auto& cam = MakeCamera("Follow", {0.0f, 0.0f, 0.0f}, 60.0f, 10);
    cam.FollowTarget(&targetObject.transform());
    auto& follow = cam.AddFollow();
    follow.FollowOffset({0.0f, 3.0f, -10.0f});
    struct Case {
        Engine::FollowBinding binding;
        Vec3 expected;
    };
    // With the offset 3 up and 10 back, World only adds it: z = 2 - 10 = -8. TargetHeading turns
    // it by the 90 degree yaw, so back becomes -x: x = 2 - 10 = -8, and the pitch leaves the
    // height at 3. TargetRotation applies the pitch too, which is why its expected value is
    // computed from the full rotation.
    const Case cases[] = {
        {Engine::FollowBinding::World, {2.0f, 3.0f, -8.0f}},
        {Engine::FollowBinding::TargetHeading, {-8.0f, 3.0f, 2.0f}},
        {Engine::FollowBinding::TargetRotation,
         Vec3{2.0f, 0.0f, 2.0f} + targetObject.transform().Rotation() * Vec3{0.0f, 3.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        follow.Binding(c.binding);
        world.RunFrames(1);
        const Vec3 p = camera->transform().Position();
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-4f) << static_cast<int>(c.binding);
    }
    // A destroyed target leaves the camera where its own transform is.
    world.Destroy(&targetObject);
    // Destroyed objects are deleted at the end of a frame, so the second frame is the first
    // without the target. The origin is where MakeCamera put this camera, and it differs from
    // every followed position above.
    world.RunFrames(2);
    EXPECT_EQ(camera->transform().Position(), Vec3(0.0f));
}

TEST_F(RigFixture, ConfinerKeepsTheFollowPositionInItsCylinderAndTheAimOnTheTarget) {
    auto& targetObject = world.CreateObject("Target");
    auto& cam = MakeCamera("Confined", {0.0f, 0.0f, 0.0f}, 60.0f, 10);
    cam.FollowTarget(&targetObject.transform());
    cam.AddFollow().FollowOffset({0.0f, 6.0f, -8.0f});
    cam.LookAtTarget(&targetObject.transform());
    cam.AddAim();
    auto& confiner = cam.gameObject().AddComponent<Engine::CameraConfiner>();
    // A floor measured from this centre would lie at -47 and never act, so the last case also
    // proves that minHeight is a world height.
    confiner.centre = {2.0f, -50.0f, 1.0f}; // the axis is upright: its height does not count
    confiner.radius = 10.0f;
    confiner.minHeight = 3.0f;
    struct Case {
        Vec3 target;
        Vec3 expected;
        const char* name;
    };
    // The followed position is the target plus (0, 6, -8). In the slanted case that is (14, 6,
    // 17), 20 from the axis at (2, 1); scaling (12, 16) by 10/20 gives (6, 8), hence (8, 6, 9). In
    // the floor case the followed height is -5 + 6 = 1, which is raised to 3.
    const Case cases[] = {
        {{2.0f, 0.0f, 4.0f}, {2.0f, 6.0f, -4.0f}, "inside: left exactly as followed"},
        {{2.0f, 0.0f, -10.0f}, {2.0f, 6.0f, -9.0f}, "outside: straight in onto the wall"},
        {{14.0f, 0.0f, 25.0f}, {8.0f, 6.0f, 9.0f}, "outside on a slant (12, 16 from the axis): the direction is kept"},
        {{2.0f, -5.0f, 4.0f}, {2.0f, 3.0f, -4.0f}, "below the floor: raised to it"},
    };
    for (const Case& c : cases) {
        targetObject.transform().Position(c.target);
        world.RunFrames(1);
        const Vec3 shown = camera->transform().Position();
        EXPECT_NEAR(glm::distance(shown, c.expected), 0.0f, 1e-4f) << c.name;
        // The target stays mid-screen only if the aim is worked out from the confined position.
        // Aiming from the followed position first and moving the camera afterwards would push the
        // target off centre.
        const Vec3 screen = camera->WorldToScreenPoint(c.target, Engine::Screen::Size());
        EXPECT_NEAR(screen.x / Engine::Screen::Width(), 0.5f, 1e-3f) << c.name;
        EXPECT_NEAR(screen.y / Engine::Screen::Height(), 0.5f, 1e-3f) << c.name;
    }
    confiner.Enabled(false);
    targetObject.transform().Position({2.0f, 0.0f, -10.0f});
    world.RunFrames(1);
    EXPECT_NEAR(glm::distance(camera->transform().Position(), Vec3{2.0f, 6.0f, -18.0f}), 0.0f, 1e-4f)
        << "a disabled confiner lets the camera go";
}

TEST_F(RigFixture, TargetGroupWeighsMembersAndIgnoresDestroyedOnes) {
    auto& groupObject = world.CreateObject("Group");
    auto& group = groupObject.AddComponent<Engine::CameraTargetGroup>();
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    auto& c = world.CreateObject("C");
    a.transform().Position({0.0f, 0.0f, 0.0f});
    b.transform().Position({8.0f, 0.0f, 0.0f});
    c.transform().Position({0.0f, 0.0f, 100.0f});
    group.AddMember(a.transform(), 3.0f, 1.0f);
    group.AddMember(b.transform(), 1.0f, 2.0f);
    group.AddMember(c.transform(), 0.0f, 1.0f); // weight 0: not counted
    // The weighted mean is (3 * 0 + 1 * 8) / 4 = 2. No frame has run yet, so the centre must be
    // current without an update. Counting C would move it along z and stretch the radius far
    // beyond 8.
    EXPECT_EQ(group.Centre(), Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(group.BoundingRadius(), 8.0f); // B: 6 away plus its radius 2
    world.Destroy(&b);
    world.RunFrames(2); // deleted at the end of the first frame, left out in the second
    EXPECT_EQ(group.Centre(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(group.BoundingRadius(), 1.0f);
    EXPECT_EQ(groupObject.transform().Position(), Vec3(0.0f)) << "the group's transform follows its centre";

    // A camera aimed at the group's object aims at the centre.
    auto& cam = MakeCamera("Aimed", {0.0f, 10.0f, -10.0f}, 60.0f, 10);
    cam.LookAtTarget(&groupObject.transform());
    cam.AddAim();
    group.Rotation(Engine::CameraTargetGroup::RotationMode::Manual);
    a.transform().Position({4.0f, 0.0f, 4.0f});
    // A is the only member left with weight, so the centre moves to (4, 0, 4). Both the group's
    // transform and the aim must catch up within this one frame; an aim at the group's former
    // place would miss the middle.
    world.RunFrames(1);
    const Vec3 screen = camera->WorldToScreenPoint(a.transform().Position(), Engine::Screen::Size());
    EXPECT_NEAR(screen.x, Engine::Screen::Width() * 0.5f, 0.05f);
    EXPECT_NEAR(screen.y, Engine::Screen::Height() * 0.5f, 0.05f);
}

TEST(CameraNoise, IsDeterministicPerSeedAndScaledByItsGains) {
    Engine::CameraNoise a(3), b(3), c(4);
    for (Engine::CameraNoise* n : {&a, &b, &c}) {
        n->AmplitudeGain(1.0f);
        n->Advance(0.37f);
    }
    EXPECT_EQ(a.PositionOffset(), b.PositionOffset());
    EXPECT_EQ(a.RotationOffsetDegrees(), b.RotationOffsetDegrees());
    EXPECT_NE(a.PositionOffset(), c.PositionOffset());
    // Without this, the equal offsets above would also pass for noise that stays at zero.
    EXPECT_GT(glm::length(a.PositionOffset()), 0.0f);

    const Vec3 atOne = a.PositionOffset();
    // The clock is not advanced between the gain changes, so the gain must scale the offset when
    // it is read, not when time moves on.
    a.AmplitudeGain(2.0f);
    EXPECT_NEAR(glm::distance(a.PositionOffset(), atOne * 2.0f), 0.0f, 1e-6f);
    a.AmplitudeGain(0.0f);
    EXPECT_EQ(a.PositionOffset(), Vec3(0.0f));

    // Frequency gain runs the clock faster: twice the gain for half the time is the same point.
    Engine::CameraNoise slow(9), fast(9);
    slow.AmplitudeGain(1.0f);
    fast.AmplitudeGain(1.0f);
    fast.FrequencyGain(2.0f);
    // Both clocks reach the same point: 0.5 * 1 for the slow one, whose frequency gain is left at
    // its default, and 0.25 * 2 for the fast one.
    slow.Advance(0.5f);
    fast.Advance(0.25f);
    EXPECT_NEAR(glm::distance(slow.PositionOffset(), fast.PositionOffset()), 0.0f, 1e-5f);
}

TEST_F(RigFixture, AnimatorStateMakesItsCameraLive) {
    auto controller = Engine::AnimatorControllerLoader::LoadText(
        R"({"states": [{"name": "Wide", "loop": true}, {"name": "Close", "loop": true}]})", "views.json");
    auto& wide = MakeCamera("Wide", {0.0f, 20.0f, 0.0f}, 60.0f, 0);
    auto& close = MakeCamera("Close", {0.0f, 2.0f, 0.0f}, 40.0f, 0);
    auto& other = MakeCamera("Unmapped", {5.0f, 5.0f, 5.0f}, 30.0f, 50);
    auto& states = world.CreateObject("States");
    auto& animator = states.AddComponent<Engine::Animator>();
    animator.Controller(controller);
    auto& selector = states.AddComponent<Engine::CameraStateSelector>();
    selector.animator = &animator;
    // The mapped names have to match the state names in the controller text, as the name is what
    // links a state to its camera.
    selector.Map("Wide", wide);
    selector.Map("Close", close);
    world.RunFrames(1);
    EXPECT_EQ(other.Priority(), 50) << "cameras the selector does not map are left alone";
    // With priority 50 this camera could compete with the mapped ones, so it is taken out before
    // the live camera is checked.
    other.Enabled(false);
    world.RunFrames(1);
    EXPECT_TRUE(wide.IsLive());

    // No frame runs between this call and the checks, so the selector has to react to the state
    // being entered; waiting for its next update would leave Wide live here.
    animator.Play("Close");
    EXPECT_TRUE(close.IsLive()) << "live as soon as the state is entered";
    EXPECT_FALSE(wide.IsLive());
    // This test keeps the brain's default blend, so the wait is derived from it, with a margin
    // that covers the switch frame before the exact comparison.
    world.RunSeconds(brain->DefaultBlend() + 0.1f);
    EXPECT_EQ(camera->transform().Position(), close.transform().Position());
}

} // namespace
