/*
 * Chooses the narrowphase algorithm for each sphere-box pair and, for trigger pairs, computes the
 * touch itself. The create function hands out either Bullet's algorithm, kept in solid_, or a
 * TriggerSphereBox built in the dispatcher's memory. That algorithm holds one manifold for its
 * whole life, empties it on each processCollision and puts back at most one point. The order of
 * the two shapes, fixed at construction, decides which wrapper is read as the sphere and which way
 * the contact normal points.
 */
#include "engine/physics/TriggerOverlap.h"

#include "engine/physics/SphereTests.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cmath>

namespace Engine::PhysicsDetail {

namespace {

class TriggerSphereBox final : public btActivatingCollisionAlgorithm {
public:
    // The shape casts in processCollision are unchecked, so sphereFirst must match the order in
    // which the wrappers arrive.
    TriggerSphereBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                     const btCollisionObjectWrapper* body1Wrap, bool sphereFirst)
        : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), sphereFirst_(sphereFirst) {
        manifold_ = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
    }

    ~TriggerSphereBox() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo&, btManifoldResult* resultOut) override {
        const btCollisionObjectWrapper* sphereWrap = sphereFirst_ ? body0Wrap : body1Wrap;
        const btCollisionObjectWrapper* boxWrap = sphereFirst_ ? body1Wrap : body0Wrap;
        const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        resultOut->setPersistentManifold(manifold_);
        // Nothing pushes a trigger pair apart, so the touch is decided afresh each step.
        manifold_->clearManifold();

        const btTransform& boxWorld = boxWrap->getWorldTransform();
        const btVector3 center = sphereWrap->getWorldTransform().getOrigin();
        // In its own frame the box is axis-aligned around the origin, so clamping finds the
        // closest point; the transform is rigid, so lengths hold in the world too.
        const btVector3 local = boxWorld.invXform(center);
        const btVector3 inner = box->getHalfExtentsWithoutMargin();
        // With half extents of 1 and a margin of 0.04, inner is 0.96, and a sphere of radius 0.5
        // gives a reach of 0.54. A centre at local x = 1.4 lies 0.44 from inner, so depth is
        // -0.10.
        const btScalar reach = sphere->getRadius() + box->getMargin();
        btVector3 closest = ClosestPointInBox(local, inner);
        const btVector3 outward = local - closest;
        const btScalar distance2 = outward.length2();
        btVector3 normal;
        btScalar depth;
        // Clamping leaves an inside centre where it is, so outward is zero there and has no
        // direction to normalise.
        if (distance2 > SIMD_EPSILON * SIMD_EPSILON) {
            const btScalar distance = std::sqrt(distance2);
            normal = outward / distance;
            depth = distance - reach;
        } else {
            // The centre is inside the shrunk box: the way out is through the nearest face.
            int axis = 0;
            btScalar least = inner[0] - std::fabs(local[0]);
            for (int i = 1; i < 3; ++i) {
                const btScalar room = inner[i] - std::fabs(local[i]);
                // Strictly less, so a tie keeps the earlier axis. For inner (2, 1, 3) and local
                // (0.5, -0.8, 0) the rooms are 1.5, 0.2 and 3: y wins, the normal is -y and depth
                // is -0.2 - reach.
                if (room < least) {
                    least = room;
                    axis = i;
                }
            }
            normal.setZero();
            normal[axis] = local[axis] < 0 ? -1 : 1;
            closest[axis] = normal[axis] * inner[axis];
            depth = -least - reach;
        }
        // A small positive gap still counts as a touch; past the threshold the manifold stays
        // empty from the clear above.
        if (depth > manifold_->getContactBreakingThreshold()) return;
        const btVector3 worldNormal = boxWorld.getBasis() * normal;
        // Bullet takes the normal pointing from body1 to body0 and the point on body1: the box's
        // surface here, the sphere's in the other order.
        if (sphereFirst_) {
            resultOut->addContactPoint(worldNormal, boxWorld(closest) + worldNormal * box->getMargin(), depth);
        } else {
            resultOut->addContactPoint(-worldNormal, center - worldNormal * sphere->getRadius(), depth);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifoldArray) override { manifoldArray.push_back(manifold_); }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool sphereFirst_;
};

bool IsTriggerPair(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap) {
    return !body0Wrap->getCollisionObject()->hasContactResponse() ||
           !body1Wrap->getCollisionObject()->hasContactResponse();
}

} // namespace

// solid_ is borrowed from the configuration, which must outlive this object. It is not looked up
// in the dispatcher, where this function itself is registered.
TriggerSphereBoxCreateFunc::TriggerSphereBoxCreateFunc(btCollisionConfiguration& configuration, bool sphereFirst)
    : solid_(sphereFirst ? configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)
                         : configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE)) {
    m_swapped = !sphereFirst;
}

btCollisionAlgorithm* TriggerSphereBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                           const btCollisionObjectWrapper* body0Wrap,
                                                                           const btCollisionObjectWrapper* body1Wrap) {
    if (!IsTriggerPair(body0Wrap, body1Wrap)) return solid_->CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBox));
    return new (memory) TriggerSphereBox(ci, body0Wrap, body1Wrap, !m_swapped);
}

} // namespace Engine::PhysicsDetail
