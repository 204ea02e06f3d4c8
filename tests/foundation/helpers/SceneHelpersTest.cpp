/*
 * These tests drive list picking and sorting, front checks on a transform, and small behaviours
 * that move, scale or turn an object, using a world supplied by the WorldTest fixture. The
 * behaviour tests share one pattern: place the objects, attach the component, let time pass, then
 * compare the resulting transform. Where a behaviour follows another object, a step runs before
 * that object changes, so the behaviour has already seen the starting state.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "foundation/extensions/ListExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/helpers/TransformBehaviours.h"

namespace {

using EngineTest::WorldTest;
using Tumbledome::Extensions::ListExtensions;
using Tumbledome::Extensions::TransformExtensions;

TEST(ListExtensions, PickOneGivesNothingForAnEmptyListAndTheOnlyElementOtherwise) {
    EXPECT_FALSE(ListExtensions::PickOne(std::vector<int>{}).has_value());
    // Repeating the draw would catch an index that varies from call to call; with one element,
    // each draw has to give 7.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ListExtensions::PickOne(std::vector<int>{7}), 7);
    EXPECT_TRUE(ListExtensions::IsInBounds(std::vector<int>{1, 2}, 1));
    EXPECT_FALSE(ListExtensions::IsInBounds(std::vector<int>{1, 2}, 2));
    EXPECT_FALSE(ListExtensions::IsInBounds(std::vector<int>{1, 2}, -1));
}

TEST_F(WorldTest, FrontTestsUseTheForwardAxis) {
    auto& t = world.CreateObject("t").transform();
    struct Case {
        Engine::Vec3 point;
        bool inFront;
        float angle;
    };
    // The transform is unrotated at the origin, so forward is +Z. The point (3,0,0) lies at
    // exactly 90 degrees and must not count as in front, which pins the boundary.
    for (const Case& c :
         {Case{{0, 0, 5}, true, 0.0f}, Case{{0, 0, -5}, false, 180.0f}, Case{{3, 0, 0}, false, 90.0f}}) {
        EXPECT_EQ(TransformExtensions::IsInFront(t, c.point), c.inFront);
        EXPECT_NEAR(TransformExtensions::FrontAngle(t, c.point), c.angle, 1e-3f);
    }
}

TEST_F(WorldTest, FollowPositionWithOnlyYKeepsItsStartXAndZ) {
    auto& target = world.CreateObject("target");
    auto& follower = world.CreateObject("follower");
    follower.transform().Position({1, 2, 3});
    auto& follow = follower.AddComponent<Tumbledome::FollowPosition>();
    follow.followX = follow.followZ = false;
    follow.follow = Engine::Ref<Engine::SceneObject>(target);
    // This step runs with the target still at its start. The follower then takes the target's own
    // Y, 7, and not its old 2 plus the target's movement.
    Step();
    target.transform().Position({10, 7, 10});
    Step();
    EXPECT_EQ(follower.transform().Position(), Engine::Vec3(1, 7, 3));
}

TEST_F(WorldTest, ScalePingPongReachesMaxAtOddSecondsAndMinAtEvenOnes) {
    auto& object = world.CreateObject("p");
    auto& ping = object.AddComponent<ScalePingPong>();
    ping.minScale = Engine::Vec3(1.0f);
    ping.maxScale = Engine::Vec3(3.0f);
    // One leg lasts a second, here 20 frames of 0.05 s: scale 1 grows to 3 by second 1 and is back
    // at 1 by second 2. The tolerance absorbs the rounding of the summed frame times.
    for (int second = 1; second <= 4; ++second) {
        world.RunSeconds(1.0f, 0.05f);
        const float expected = second % 2 == 1 ? 3.0f : 1.0f;
        EXPECT_NEAR(object.transform().LocalScale().x, expected, 1e-3f) << second << " s";
    }
}

TEST_F(WorldTest, SortByDistanceOrdersComponentsFromTheReference) {
    class Marker : public Engine::Component {};
    std::vector<Marker*> markers;
    for (float x : {5.0f, -1.0f, 3.0f}) {
        auto& o = world.CreateObject("m");
        o.transform().Position({x, 0, 0});
        markers.push_back(&o.AddComponent<Marker>());
    }
    // The distances from the origin are 5, 1 and 3, so the markers must end up at x = -1, 3, 5.
    ListExtensions::SortByDistance(markers, Engine::Vec3{0.0f});
    EXPECT_EQ(markers[0]->transform().Position().x, -1.0f);
    EXPECT_EQ(markers[2]->transform().Position().x, 5.0f);
}

} // namespace

#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "foundation/helpers/BodyFollowers.h"

namespace {

using EngineTest::WorldTest;

TEST_F(WorldTest, ForwardFollowVelocityHeadsAlongHorizontalMotionAndKeepsItWhenMovingStraightUp) {
    Engine::PhysicsSystem physics{world};
    auto& ball = world.CreateObject("ball");
    auto& body = ball.AddComponent<Engine::Rigidbody>();
    // With gravity on, the velocities set below would gain a downward part during the steps.
    body.UseGravity(false);
    auto& heading = world.CreateObject("heading", &ball.transform());
    heading.AddComponent<Tumbledome::ForwardFollowVelocity>().body = &body;
    body.Velocity({3, 0, 0});
    Step(2);
    EXPECT_NEAR(heading.transform().Forward().x, 1.0f, 1e-3f);
    // This velocity has no horizontal part to take a direction from, so the +X heading of the
    // earlier steps has to survive.
    body.Velocity({0, 5, 0});
    Step(2);
    EXPECT_NEAR(heading.transform().Forward().x, 1.0f, 1e-3f) << "straight up keeps the last heading";
    EXPECT_NEAR(heading.transform().Forward().y, 0.0f, 1e-3f);
}

TEST_F(WorldTest, AdjustPositionFromScaleScalesTheSumOfReferenceAndOffset) {
    auto& reference = world.CreateObject("reference");
    reference.transform().Position({1, 0, 0});
    auto& follower = world.CreateObject("follower");
    follower.transform().Position({1, 2, 0});
    auto& adjust = follower.AddComponent<Tumbledome::AdjustPositionFromScale>();
    adjust.reference = Engine::Ref<Engine::SceneObject>(reference);
    // The behaviour must run once at scale 1, where the offset is (1,2,0) - (1,0,0) = (0,2,0).
    // Scaling only that offset later would give (1,4,0), not the expected (2,4,0).
    Step();
    reference.transform().LocalScale(Engine::Vec3{2.0f});
    Step();
    EXPECT_EQ(follower.transform().Position(), Engine::Vec3(2, 4, 0)) << "(1,0,0) + (0,2,0), times 2";
}

} // namespace
