/*
 * Checks the state and the geometry of the render components: materials, trails, lines, cameras
 * and the off-screen indicator. Each test builds its own objects in the fixture's world, changes
 * them through their components and, where time or destruction matters, advances the world before
 * reading the result. The camera tests compare independent routes between world and screen, so an
 * error in one projection shows up as a disagreement. The indicator test then builds on the same
 * camera angles to place its targets.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using Engine::Camera;
using Engine::Mat4;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::Rgba;
using Engine::Vec2;
using Engine::Vec3;

using RenderTest = EngineTest::WorldTest;

constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(RenderTest, MaterialGivesEachRendererItsOwnCopyOnce) {
    auto shared = Material::Create({.name = "Body", .color = kGrey});
    auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("b").AddComponent<MeshRenderer>();
    a.sharedMaterial(shared);
    b.sharedMaterial(shared);

    // The first read of material() makes the copy and puts it on the renderer; sharedMaterial()
    // reads without copying, which is why b is checked through it below.
    auto own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Body (Instance)");
    own->Color(kRed);
    EXPECT_EQ(shared->Color(), kGrey) << "the shared material and the other renderer keep their colour";
    EXPECT_EQ(b.sharedMaterial()->Color(), kGrey);
    EXPECT_EQ(a.material(), own) << "a second read gives the same copy";

    // Swap to another material and back to the kept copy, as a knock-out and a revival do.
    auto dead = Material::Create({.name = "Dead"});
    a.material(dead);
    EXPECT_EQ(a.sharedMaterial(), dead);
    a.material(own);
    EXPECT_EQ(a.material(), own) << "the renderer's own copy is not copied again";
    // Ownership goes with the renderer, not the material: the copy that a may change freely counts
    // as shared once b holds it.
    b.material(own);
    EXPECT_NE(b.material(), own) << "another renderer's copy is copied before it is changed";
    EXPECT_EQ(MeshRenderer().material(), nullptr);
}

TEST_F(RenderTest, TrailKeepsPositionsForItsTimeAndClearForgetsThem) {
    auto& object = world.CreateObject("ball");
    auto& trail = object.AddComponent<Engine::TrailRenderer>();
    trail.Time(0.5f);
    trail.MinVertexDistance(0.1f);
    // Each step moves the object 1 unit, well over the 0.1 minimum, so every step leaves a point.
    // At 60 steps a second, the half second kept is 30 steps, or 31 points if the one exactly at
    // the limit still counts.
    for (int i = 0; i < 60; ++i) {
        object.transform().Position({static_cast<float>(i), 0, 0});
        Step();
    }
    const int count = trail.PositionCount();
    EXPECT_GE(count, 30);
    EXPECT_LE(count, 31) << "only the last half second";
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 59.0f);
    EXPECT_LE(Engine::Time::TimeSinceStart() - trail.Points().front().time, 0.5);
    Step(5);
    EXPECT_EQ(trail.PositionCount(), count - 5) << "standing still adds nothing, old points age out";
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    trail.Time(0.0f);
    // The jump from 59 to 100 is far over the minimum distance, so only the zero time can keep
    // this point out.
    object.transform().Position({100, 0, 0});
    Step();
    EXPECT_EQ(trail.PositionCount(), 0) << "a trail of time 0 records nothing";
}

TEST_F(RenderTest, LinePointsOutsideTheListAreRefusedWithAnError) {
    auto& line = world.CreateObject("aim").AddComponent<Engine::LineRenderer>();
    line.PositionCount(2);
    line.SetPosition(1, {0, 0, 10});
    // With a count of 2 the valid indices are 0 and 1. Index 2 must not grow the list, and it logs
    // exactly one error.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), (Vec3{0, 0, 10}));
    EXPECT_EQ(errors_.size(), 1u);
    // Points are now relative to the object: (0, 0, 10) moved by (5, 0, 0) gives (5, 0, 10).
    line.UseWorldSpace(false);
    line.transform().Position({5, 0, 0});
    EXPECT_EQ(line.WorldPosition(1), (Vec3{5, 0, 10}));
}

TEST_F(RenderTest, MainIsTheFirstEnabledMainCameraAndADeadOneIsNoLongerMain) {
    auto& plain = world.CreateObject("debug").AddComponent<Camera>();
    auto& first = world.CreateObject("first").AddComponent<Camera>();
    first.MainCamera(true);
    auto& second = world.CreateObject("second").AddComponent<Camera>();
    second.MainCamera(true);
    EXPECT_EQ(Camera::Main(), &first);
    first.Enabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabling first again puts it behind plain in the enabling order, which the later checks rely
    // on. The count of 2 below is plain and first, since second's object is still inactive.
    first.Enabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);

    // Made main after it was enabled, a camera keeps its place in the enabling order.
    first.MainCamera(false);
    plain.MainCamera(true);
    EXPECT_EQ(Camera::Main(), &plain);
    first.MainCamera(true);
    EXPECT_EQ(Camera::Main(), &plain) << "the debug camera was enabled first";

    // A camera that dies leaves the main list with its object.
    world.Destroy(&plain.gameObject());
    // Destroy takes effect only when a frame runs, so the main camera is read after one.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::Main(), &first);
    world.Destroy(&first.gameObject());
    world.Frame(1.0f / 60.0f);
    // No fallback is left: second is still flagged as main, but its object is inactive.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderTest, CameraProjectsWorldPointsAndCastsRaysBackThroughThem) {
    auto& cam = world.CreateObject("cam").AddComponent<Camera>();
    cam.FieldOfView(90.0f);
    cam.transform().Position({0, 10, -10});
    const Vec2 viewport{1280, 720};

    // Straight ahead lands in the middle, at its distance.
    Vec3 p = cam.WorldToScreenPoint({0, 10, 0}, viewport);
    EXPECT_NEAR(p.x, 640.0f, 1e-3f);
    EXPECT_NEAR(p.y, 360.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // The point is 3 right and 2 down at depth 10. With 90 degrees across the width, that gives x
    // = 640 + 0.3 * 640 = 832 and y = 360 - 0.2 * 640 = 232.
    p = cam.WorldToScreenPoint({3, 8, 0}, viewport);
    EXPECT_GT(p.x, 640.0f) << "right is right";
    EXPECT_LT(p.y, 360.0f) << "down is down (origin bottom-left)";
    EXPECT_LT(cam.WorldToScreenPoint({0, 10, -20}, viewport).z, 0.0f) << "behind the camera";

    cam.transform().EulerAngles({30, 45, 0});
    const Engine::Transform& t = cam.transform();
    // A turned camera and an off-centre target make swapped or mirrored axes show, which the
    // straight view above could miss.
    const Vec3 target = t.Position() + t.Forward() * 8.0f + t.Right() * 2.0f + t.Up() * 1.0f;
    const Vec3 screen = cam.WorldToScreenPoint(target, viewport);
    const Engine::Ray ray = cam.ScreenPointToRay(Vec2(screen), viewport);
    // A ray is measured along its own direction, so it needs the distance from its origin.
    // ScreenToWorldPoint instead takes the depth along the view axis from screen.z, here 8.
    const Vec3 back = ray.GetPoint(glm::length(target - ray.origin));
    EXPECT_NEAR(glm::length(back - target), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(cam.ScreenToWorldPoint(screen, viewport) - target), 0.0f, 1e-3f);
}

TEST_F(RenderTest, CameraLensSpansTheLongerSideAndItsThreeFramingsAgree) {
    auto& cam = world.CreateObject("cam").AddComponent<Camera>();
    cam.FieldOfView(90.0f);
    cam.transform().Position({1, 2, 3});
    cam.transform().EulerAngles({20, -35, 0});
    const Engine::Transform& t = cam.transform();
    struct Case {
        Vec2 viewport;
        Vec2 tanHalf; ///< expected: 1 along the longer side (45 degrees), shorter scaled
        const char* name;
    };
    // The 90 degree lens gives tan 45 = 1 along the longer side, and the shorter side is scaled by
    // the aspect: 720 / 1280 = 0.5625, about 59 degrees in all.
    const Case cases[] = {
        {{1280, 720}, {1.0f, 720.0f / 1280.0f}, "landscape window: 90 across, not 121"},
        {{1080, 2340}, {1080.0f / 2340.0f, 1.0f}, "upright phone: 90 up the height"},
        {{600, 600}, {1.0f, 1.0f}, "square: the lens angle both ways"},
    };
    for (const Case& c : cases) {
        const Vec2 tanHalf = cam.TanHalfAngles(c.viewport);
        EXPECT_NEAR(tanHalf.x, c.tanHalf.x, 1e-5f) << c.name;
        EXPECT_NEAR(tanHalf.y, c.tanHalf.y, 1e-5f) << c.name;

        // A point 45 degrees off the axis towards the longer side lands on that edge.
        const bool wide = c.viewport.x >= c.viewport.y;
        // Equal steps forward and sideways make exactly 45 degrees. The other coordinate must stay
        // at the middle of its side.
        const Vec3 edge = t.Position() + t.Forward() * 6.0f + (wide ? t.Right() : t.Up()) * 6.0f;
        const Vec3 onEdge = cam.WorldToScreenPoint(edge, c.viewport);
        EXPECT_NEAR(wide ? onEdge.x : onEdge.y, wide ? c.viewport.x : c.viewport.y, 1e-2f) << c.name;
        EXPECT_NEAR(wide ? onEdge.y : onEdge.x, (wide ? c.viewport.y : c.viewport.x) * 0.5f, 1e-2f) << c.name;

        // The matrix the renderer draws with, the screen projection and the ray agree.
        const Mat4 viewProj = cam.ProjectionMatrix(c.viewport.x / c.viewport.y) * cam.WorldToCameraMatrix();
        // The pairs are fractions of the viewport, scaled to pixels in the loop: (0.1, 0.2)
        // becomes (128, 144) in the landscape case.
        for (Vec2 pixel : {Vec2{0.1f, 0.2f}, Vec2{0.9f, 0.75f}, Vec2{0.5f, 0.02f}}) {
            pixel *= c.viewport;
            const Engine::Ray ray = cam.ScreenPointToRay(pixel, c.viewport);
            const Vec3 point = ray.GetPoint(9.0f);
            const Vec3 screen = cam.WorldToScreenPoint(point, c.viewport);
            EXPECT_NEAR(screen.x, pixel.x, 1e-2f) << c.name;
            EXPECT_NEAR(screen.y, pixel.y, 1e-2f) << c.name;
            const Engine::Vec4 clip = viewProj * Engine::Vec4(point, 1.0f);
            // Dividing by w gives -1..1, which is then mapped to 0..width. The y axis needs no
            // flip, because screen points also start at the bottom left.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * c.viewport.x, pixel.x, 1e-2f) << c.name;
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * c.viewport.y, pixel.y, 1e-2f) << c.name;
            // Strictly inside -1..1 means the point, 9 units along the ray, lies between the near
            // and far planes.
            EXPECT_GT(clip.z / clip.w, -1.0f) << c.name;
            EXPECT_LT(clip.z / clip.w, 1.0f) << c.name;
        }
    }
}

TEST_F(RenderTest, OffScreenIndicatorSitsOnAVisibleTargetAndPointsToAHiddenOne) {
    auto& cam = world.CreateObject("cam").AddComponent<Camera>();
    cam.FieldOfView(60.0f);
    auto& target = world.CreateObject("target");
    auto& indicator = world.CreateObject("character").AddComponent<Engine::OffScreenIndicator>();
    indicator.Target(&target);
    indicator.margin = 40.0f;
    const Vec2 viewport{1280, 720};

    target.transform().Position({0, 0, 10});
    auto place = indicator.Place(cam, viewport);
    EXPECT_TRUE(place.onScreen);
    EXPECT_NEAR(place.position.x, 640.0f, 1e-3f);

    EXPECT_TRUE(place.inView);
    EXPECT_NEAR(place.target.x, 640.0f, 1e-3f);

    // Just inside the right edge: in the margin band, so no longer "on screen" for the
    // arrows, but still in view at its own point.
    const float edgeX = 10.0f * 0.99f * cam.TanHalfAngles(viewport).x;
    target.transform().Position({edgeX, 0, 10});
    place = indicator.Place(cam, viewport);
    EXPECT_FALSE(place.onScreen);
    EXPECT_TRUE(place.inView);
    EXPECT_GT(place.target.x, 1240.0f);
    EXPECT_LE(place.target.x, 1280.0f);

    target.transform().Position({100, 0, 10}); // far to the right
    place = indicator.Place(cam, viewport);
    EXPECT_FALSE(place.onScreen);
    EXPECT_FALSE(place.inView);
    // The arrow is held at 1280 - 40 = 1240, and an angle of 0 points right.
    EXPECT_NEAR(place.position.x, 1240.0f, 1e-3f) << "on the right margin";
    EXPECT_NEAR(place.angle, 0.0f, 1.0f);

    // Dividing by the negative depth would mirror the point: -5 / -10 is positive and would land
    // on the right. The arrow must still go left.
    target.transform().Position({-5, 0, -10}); // behind, a little to the left
    place = indicator.Place(cam, viewport);
    EXPECT_FALSE(place.onScreen);
    EXPECT_LT(place.position.x, 640.0f) << "the arrow points the way to turn";

    world.Destroy(&target);
    world.RunFrames(1); // destruction happens at the end of a frame
    // Target() returns a reference, so it needs a live object to name once its target is gone.
    EXPECT_EQ(&indicator.Target(), &indicator.gameObject()) << "a destroyed target falls back to the owner";
}

} // namespace
