#pragma once
// The narrowphase for a sphere meeting a box when either is a trigger. Internal to
// engine/physics.
//
// Bullet sends sphere-box pairs through its general convex test, and a sphere inside a
// large volume (a character in the water) makes it run the expanding-polytope penetration
// search every step, only for a trigger that reads no more than "touching or not". This
// test works the same distance out directly: the box shrunk by its margin and rounded by
// it again (the shape Bullet's convex test sees), the sphere as its centre plus radius,
// and a touch whenever that distance is within the manifold's contact threshold, as
// Bullet's manifold keeps it. Pairs with a contact response keep Bullet's algorithm.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;

namespace Engine::PhysicsDetail {

/// Creates the direct test for trigger pairs of a sphere and a box and Bullet's own
/// algorithm for every other pair of the two shapes. Register one per order of the two
/// shapes (`sphereFirst` says which) with the dispatcher, for contact-point algorithms.
class TriggerSphereBoxCreateFunc final : public btCollisionAlgorithmCreateFunc {
public:
    TriggerSphereBoxCreateFunc(btCollisionConfiguration& configuration, bool sphereFirst);

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;

private:
    btCollisionAlgorithmCreateFunc* solid_; ///< Bullet's algorithm for pairs that respond
};

} // namespace Engine::PhysicsDetail
