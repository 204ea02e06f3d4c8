#pragma once
// Sphere overlap and ray queries of a PhysicsWorld. Internal to engine/physics.
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereAnswers.h"

#include <optional>
#include <vector>

struct btDbvtNode;

namespace Engine::PhysicsDetail {

struct BulletScene;

/// Runs the world's queries against its broadphase. Candidates come from a walk of the
/// broadphase trees with a reused stack; each candidate collider is then tested exactly
/// (meshes triangle by triangle), which is several times cheaper than Bullet's contactTest.
class PhysicsQueries {
public:
    explicit PhysicsQueries(BulletScene& scene);

    bool CheckSphere(Vec3 center, float radius, const QueryFilter& filter);
    int OverlapSphere(Vec3 center, float radius, const QueryFilter& filter, std::vector<ColliderId>& out);
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter);

private:
    /// Calls `visit(collider)` for each collider passing `filter` that touches the sphere,
    /// until it returns true. Returns whether it did. `fixedFirst` walks the tree of
    /// settled static geometry before the moving one (for tests that stop at a hit).
    template <class Visit>
    bool VisitSphere(Vec3 center, float radius, const QueryFilter& filter, bool fixedFirst, Visit&& visit);

    BulletScene& scene_;
    std::vector<const btDbvtNode*> stack_;
    SphereAnswers answers_;
};

} // namespace Engine::PhysicsDetail
