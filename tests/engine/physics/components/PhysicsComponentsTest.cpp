/*
 * Runs scene objects with collider and rigidbody components through whole frames and checks what
 * the physics world makes of them. Objects are built first, then the world is run, which carries
 * transform changes to the bodies and simulated motion back to the transforms. Collision and
 * trigger callbacks reach a counting component on the same object, and the tests read those counts
 * afterwards. The static queries are called with no world argument, so they depend on the physics
 * system that the fixture keeps alive.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/components/Physics.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"

namespace {

using EngineTest::WorldTest;
using namespace Engine;

class PhysicsComponentsTest : public WorldTest {
protected:
    // Built on the world inherited from the base fixture, which is constructed before this member
    // and destroyed after it.
    PhysicsSystem physics{world};

    SceneObject& Floor() {
        auto& floor = world.CreateObject("floor");
        floor.Layer(PhysicsLayers::kFloor);
        // One unit thick and centred at -0.5, so the top face lies at height 0 and a resting
        // ball's centre is at its own radius.
        floor.AddComponent<BoxCollider>().Size({40, 1, 40});
        floor.transform().Position({0, -0.5f, 0});
        return floor;
    }
    SceneObject& Ball(Vec3 at, float radius = 0.5f) {
        // The radius is captured by value, so the builder does not depend on this call's parameter
        // when it runs.
        Template ball{"ball", [radius](SceneObject& o) {
                          o.Layer(PhysicsLayers::kCharacter);
                          o.AddComponent<Rigidbody>();
                          o.AddComponent<SphereCollider>().radius = radius;
                      }};
        return world.Instantiate(ball, at, kIdentity);
    }
};

// Records what a body hears.
class Listener : public Component {
public:
    int begins = 0, enters = 0, stays = 0, exits = 0;
    Vec3 lastNormal{0.0f};
    void OnCollisionEnter(const Collision& c) override {
        ++begins;
        lastNormal = c.Normal();
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// The normal is seen from the ball, the object that carries the listener, so it points up from the
// floor. A count of one also means that the ball does not bounce off and land again.
TEST_F(PhysicsComponentsTest, ABallFallsOntoTheFloorRestsThereAndHearsOneContactWithAnUpwardNormal) {
    Floor();
    auto& ball = Ball({0, 3, 0});
    auto& listener = ball.AddComponent<Listener>();
    world.RunSeconds(3.0f);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(listener.begins, 1);
    EXPECT_GT(listener.lastNormal.y, 0.9f);
}

TEST_F(PhysicsComponentsTest, MovingTheTransformTeleportsTheBodyAndScaleGrowsTheSphere) {
    Floor();
    auto& ball = Ball({0, 0.5f, 0});
    world.RunSeconds(0.5f);
    ball.transform().Position({5, 0.5f, 5});
    world.RunFrames(2);
    // Read from the rigidbody and not from the transform, which would show 5 even if the body had
    // stayed behind.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Position().x, 5.0f, 0.01f);
    // Scale 2 turns the radius of 0.5 into 1.0, so the centre has to rise to 1.0.
    ball.transform().LocalScale(Vec3{2.0f});
    world.RunSeconds(1.0f);
    EXPECT_NEAR(ball.transform().Position().y, 1.0f, 0.05f) << "a doubled sphere rests one radius higher";
}

TEST_F(PhysicsComponentsTest, TriggerReportsEnterStayAndExitAndQueriesHonourMasks) {
    auto& zone = world.CreateObject("zone");
    zone.Layer(PhysicsLayers::kWater);
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.Size({2, 2, 2});
    auto& listener = zone.AddComponent<Listener>();
    auto& ball = Ball({-3, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.UseGravity(false);
    // The zone spans x from -1 to 1. At 6 units a second the ball touches it at x = -1.5 after
    // 0.25 s, leaves at 1.5 after 0.75 s and is near x = 6 when the run ends, giving one enter,
    // several stays and one exit.
    body.Velocity({6, 0, 0});
    world.RunSeconds(1.5f);
    EXPECT_EQ(listener.enters, 1);
    EXPECT_GT(listener.stays, 1);
    EXPECT_EQ(listener.exits, 1);

    const LayerMask water = LayerBit(PhysicsLayers::kWater);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f, water, QueryTriggers::Collide));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f, water, QueryTriggers::Ignore));
    // The probe is in the same place, but the zone's layer is not in this mask.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f, LayerBit(PhysicsLayers::kArena)));
    // No trigger mode is given, so the hit also shows that a ray finds triggers by default.
    auto hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10.0f, water);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
}

TEST_F(PhysicsComponentsTest, ADisabledColliderTakesNoPartAndADestroyedBodyLeavesNoEvents) {
    Floor();
    auto& ball = Ball({0, 2, 0});
    auto& collider = *ball.GetComponent<SphereCollider>();
    collider.Enabled(false);
    world.RunSeconds(1.0f);
    // A ball held by the floor would stop at 0.5; one second of free fall from 2 ends near -3.
    EXPECT_LT(ball.transform().Position().y, -0.5f) << "falls through without its collider";
    world.Destroy(&ball);
    world.RunSeconds(0.2f);
    // The floor has no rigidbody, so the ball's body was the only one and the count must return to
    // zero.
    EXPECT_EQ(physics.GetPhysicsWorld().BodyCount(), 0);
}

} // namespace
