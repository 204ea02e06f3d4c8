#include "engine/physics/BulletScene.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace Engine::PhysicsDetail {

namespace {

// The broadphase sees a compound body as the union of its colliders' layers; two children
// of different layers are told apart here, child by child. Every collider's shape carries
// its collider as user pointer; compounds and placeholders carry none and pass.
bool ChildShapesCollide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const PhysicsCollider*>(shape0->getUserPointer());
    const auto* b = static_cast<const PhysicsCollider*>(shape1->getUserPointer());
    if (!a || !b) return true;
    return (a->World().Layers().CollisionMask(a->Layer()) & LayerBit(b->Layer())) != 0;
}

// Bullet's near callback, except that pairs of spheres keep their contact points up to
// `sphereSlop` apart. Its sphere-sphere algorithm drops the manifold the moment two spheres
// separate by a hair, so a resting pair flickers in and out of contact every few steps;
// the kept points are speculative (the solver acts on them only if the gap would close
// within the step). Other shapes keep Bullet's behaviour: a closest-point threshold makes
// the convex-concave algorithm switch to query mode and lose its contacts.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    if (o0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        o1->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        result.m_closestPointDistanceThreshold = static_cast<Dispatcher&>(dispatcher).sphereSlop;
    }
    // Only discrete dispatch is used: the layer never enables Bullet's time-of-impact mode.
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

} // namespace

BulletScene::BulletScene(float sphereSlop)
    : dispatcher(&configuration, sphereSlop), world(&dispatcher, &broadphase, &solver, &configuration) {
    // The callbacks are process-wide but stateless: each collider knows its own world.
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&NearCallback);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &triggerSphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &triggerBoxSphere);
    // Static geometry never moves by itself; teleports refresh their own AABB.
    world.setForceUpdateAllAabbs(false);
    // Gravity and drag are integrated by the layer itself (PhysicsBody::PreStepInternal).
    world.setGravity(btVector3(0, 0, 0));
}

BulletScene::~BulletScene() {
    // Bodies and colliders remove themselves before the scene goes; anything left would
    // point into freed memory, so the world is emptied defensively.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
}

void BulletScene::Add(btCollisionObject& object) {
    ++version;
    world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void BulletScene::Remove(btCollisionObject& object) {
    ++version;
    world.removeCollisionObject(&object);
}

void BulletScene::AddBody(btRigidBody& body) {
    ++version;
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void BulletScene::RemoveBody(btRigidBody& body) {
    ++version;
    world.removeRigidBody(&body);
}

} // namespace Engine::PhysicsDetail
