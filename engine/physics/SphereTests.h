#pragma once
// Exact sphere overlap tests against the shapes the physics layer builds. Internal to
// engine/physics (and the physics benchmark's bare loop, which must do the same maths).
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btConcaveShape;

namespace Engine {
class PhysicsCollider;
}

namespace Engine::PhysicsDetail {

/// Closest point of triangle (a, b, c) to p.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);
/// Closest point to `local` of the box of `halfExtents` around the origin, inside included.
inline btVector3 ClosestPointInBox(const btVector3& local, const btVector3& halfExtents) {
    btVector3 closest = local;
    closest.setMax(-halfExtents);
    closest.setMin(halfExtents);
    return closest;
}
/// True if the sphere touches some triangle of `mesh`; `localCenter` is in the mesh's own
/// space. Walks only the triangles whose bounds meet the sphere's box.
bool SphereTouchesMesh(const btConcaveShape& mesh, const btVector3& localCenter, btScalar radius);
/// True if the sphere touches box of `halfExtents` placed at `box`.
bool SphereTouchesBox(const btTransform& box, const btVector3& halfExtents, const btVector3& center, btScalar radius);
/// True if the sphere touches the collider's shape placed at `shapeWorld`.
bool SphereTouchesCollider(const PhysicsCollider& collider, const btTransform& shapeWorld, const btVector3& center,
                           btScalar radius);

} // namespace Engine::PhysicsDetail
