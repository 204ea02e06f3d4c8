// The direct sphere-box test for triggers must say "touching" exactly where Bullet's own
// convex test does, or trigger events would move by a step and play would change.
#include "engine/physics/TriggerOverlap.h"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <memory>

namespace Engine::PhysicsDetail {
namespace {

// A bare collision world with one sphere and one box; the box is a trigger when asked.
struct PairWorld {
    PairWorld(bool direct, bool sphereAddedFirst, bool trigger)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        if (direct) {
            dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
            dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        }
        sphere.setCollisionShape(&sphereShape);
        box.setCollisionShape(&boxShape);
        if (trigger) box.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        box.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.6f), btVector3(1, 2, 3)));
        if (sphereAddedFirst) world.addCollisionObject(&sphere);
        world.addCollisionObject(&box);
        if (!sphereAddedFirst) world.addCollisionObject(&sphere);
    }

    // Places the sphere at `local` in the box's frame and reports whether a contact is kept.
    bool Touches(const btVector3& local) {
        sphere.setWorldTransform(btTransform(btQuaternion::getIdentity(), box.getWorldTransform()(local)));
        world.performDiscreteCollisionDetection();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) return true;
        }
        return false;
    }

    btDefaultCollisionConfiguration configuration;
    TriggerSphereBoxCreateFunc sphereBox{configuration, true};
    TriggerSphereBoxCreateFunc boxSphere{configuration, false};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btSphereShape sphereShape{0.5f};
    btBoxShape boxShape{btVector3(2.0f, 1.0f, 3.0f)};
    btCollisionObject sphere;
    btCollisionObject box;
};

TEST(TriggerOverlap, AgreesWithBulletsConvexTestAtEveryPlacement) {
    struct Case {
        const char* name;
        btVector3 local; // sphere centre in the box's frame; the box's half size is (2, 1, 3)
    };
    const Case cases[] = {
        {"deep inside", {0.1f, 0.2f, -0.3f}},
        {"inside near a face", {1.9f, 0.0f, 0.0f}},
        {"overlapping a face", {2.3f, 0.0f, 1.0f}},
        {"a hair off a face", {2.505f, 0.0f, 1.0f}},
        {"well off a face", {2.6f, 0.0f, 1.0f}},
        {"over the top", {0.0f, 1.49f, 0.0f}},
        {"beyond the top", {0.0f, 1.6f, 0.0f}},
        {"at an edge", {2.3f, 1.3f, 0.0f}},
        {"off an edge", {2.4f, 1.4f, 0.0f}},
        {"at a corner", {2.25f, 1.25f, 3.25f}},
        {"off the rounded corner", {2.32f, 1.32f, 3.32f}},
        {"far away", {9.0f, 0.0f, 0.0f}},
    };
    for (const bool sphereFirst : {true, false}) {
        PairWorld bullet(false, sphereFirst, true);
        PairWorld direct(true, sphereFirst, true);
        for (const Case& c : cases) {
            EXPECT_EQ(direct.Touches(c.local), bullet.Touches(c.local))
                << c.name << (sphereFirst ? ", sphere first" : ", box first");
        }
    }
}

TEST(TriggerOverlap, ForgetsATouchOnceTheSphereHasLeft) {
    PairWorld world(true, false, true);
    EXPECT_TRUE(world.Touches(btVector3(0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(world.Touches(btVector3(0.0f, 1.7f, 0.0f)));
    EXPECT_TRUE(world.Touches(btVector3(0.0f, 1.4f, 0.0f)));
}

} // namespace
} // namespace Engine::PhysicsDetail
