/*
 * Answers sphere and ray queries against the Bullet scene. Sphere queries walk the two broadphase
 * trees, filter each object and then each collider, test the shape exactly and hand what touches
 * to a visitor that decides whether to go on. Rays go through Bullet's own ray test, with a
 * callback applying the same two filters. The traversal stack and the remembered sphere answers
 * are shared between calls, so a visitor must not start another sphere query.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/SphereTests.h"

#include <cmath>
#include <utility>

namespace Engine::PhysicsDetail {

namespace {

// Stands in for an unlimited ray: far beyond any arena, small enough for float fractions.
constexpr float kLongestRay = 1.0e5f;

// Coarse test on the whole object. The layers of a compound are a union, so one with children on
// layers 0 and 5 passes a mask for layer 5 alone, and its child on layer 0 still has to be
// rejected by PassesColliderFilter.
bool PassesObjectFilter(const ObjectEntry& entry, const QueryFilter& filter) {
    if ((entry.layers & filter.mask) == 0) return false;
    if (entry.trigger && filter.triggers == QueryTriggers::Ignore) return false;
    if (filter.ignoreBody.IsValid() && entry.body && entry.body->Id() == filter.ignoreBody) return false;
    return true;
}

bool PassesColliderFilter(const PhysicsCollider& c, const QueryFilter& filter) {
    return (LayerBit(c.Layer()) & filter.mask) != 0 && c.Id() != filter.ignoreCollider;
}

// Closest hit that honours layers per compound child and skips the caster.
struct FilteredRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    FilteredRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}

    // Replaces Bullet's group and mask test entirely. Objects without an entry are dropped here,
    // which is why addSingleResult can use the entry unchecked.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return entry && PassesObjectFilter(*entry, filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ObjectEntry* entry = EntryOf(result.m_collisionObject);
        PhysicsCollider* c = nullptr;
        if (entry->single) {
            c = entry->single;
        } else if (entry->body) {
            // For compound children Bullet reports the child index as the triangle index.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            c = entry->body->ChildColliderInternal(child);
        }
        // Handing back the unchanged fraction keeps a rejected hit from shortening the ray, so
        // colliders behind it can still be found.
        if (!c || !PassesColliderFilter(*c, filter)) return m_closestHitFraction;
        // Bullet reports hits no farther than the closest so far, so the last collider accepted
        // belongs to the fraction and normal the base class stores.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const QueryFilter& filter;
    PhysicsCollider* collider = nullptr;
};

} // namespace

PhysicsQueries::PhysicsQueries(BulletScene& scene) : scene_(scene) { stack_.reserve(128); }

template <class Visit>
bool PhysicsQueries::VisitSphere(Vec3 center, float radius, const QueryFilter& filter, bool fixedFirst, Visit&& visit) {
    const btVector3 c = ToBt(center);
    const btVector3 extent(radius, radius, radius);
    // The sphere's bounding box, good enough to discard tree nodes; a corner of it can overlap a
    // collider that the sphere misses, hence the exact test later.
    const btDbvtVolume volume = btDbvtVolume::FromMM(c - extent, c + extent);
    // Both broadphase trees: moving proxies (every body, as bodies never sleep, and static
    // geometry made or moved in the last steps) and the ones Bullet has filed as fixed.
    // A yes-or-no test looks at the fixed tree first: a ground test finds the floor there
    // and never walks the tree of everybody's bodies.
    const btDbvt* trees[2] = {&scene_.broadphase.m_sets[0], &scene_.broadphase.m_sets[1]};
    if (fixedFirst) std::swap(trees[0], trees[1]);
    for (const btDbvt* treePointer : trees) {
        const btDbvt& tree = *treePointer;
        if (!tree.m_root) continue;
        // An earlier query that stopped at a hit may have left nodes behind.
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (!Intersect(node->volume, volume)) continue;
            if (node->isinternal()) {
                stack_.push_back(node->childs[0]);
                stack_.push_back(node->childs[1]);
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ObjectEntry* entry = EntryOf(object);
            if (!entry || !PassesObjectFilter(*entry, filter)) continue;
            if (entry->single) {
                // Cheap filter first, exact geometry second, so the visitor sees only colliders
                // that really touch.
                if (PassesColliderFilter(*entry->single, filter) &&
                    SphereTouchesCollider(*entry->single, object->getWorldTransform(), c, radius) &&
                    visit(*entry->single)) {
                    return true;
                }
                continue;
            }
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            if (!entry->body || !compound->isCompound()) continue;
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                PhysicsCollider* child = entry->body->ChildColliderInternal(i);
                if (!child || !PassesColliderFilter(*child, filter)) continue;
                // Child transforms are relative to the compound, so the object's world transform
                // goes on the left.
                const btTransform world = object->getWorldTransform() * compound->getChildTransform(i);
                if (SphereTouchesCollider(*child, world, c, radius) && visit(*child)) return true;
            }
        }
    }
    return false;
}

bool PhysicsQueries::CheckSphere(Vec3 center, float radius, const QueryFilter& filter) {
    // The optional tells a remembered "no" from an unknown answer, so misses are reused as well as
    // hits. The scene version is part of the lookup, as an answer holds only for the scene it was
    // computed in.
    if (const std::optional<bool> known = answers_.Find(scene_.version, center, radius, filter)) return *known;
    const bool answer = VisitSphere(center, radius, filter, true, [](PhysicsCollider&) { return true; });
    answers_.Keep(scene_.version, center, radius, filter, answer);
    return answer;
}

// The visitor returns false to keep the walk going through both trees. Results come in tree order,
// not by distance, and replace whatever `out` held.
int PhysicsQueries::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter, std::vector<ColliderId>& out) {
    out.clear();
    VisitSphere(center, radius, filter, false, [&out](PhysicsCollider& c) {
        out.push_back(c.Id());
        return false;
    });
    return static_cast<int>(out.size());
}

std::optional<RayHit> PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              const QueryFilter& filter) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    // Infinity becomes 100000, and so does a finite 250000; a distance of 10 stays 10.
    const float distance = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
    const btVector3 from = ToBt(origin);
    // Dividing by the length makes the reach independent of the direction's size: (0, -2, 0) with
    // distance 10 ends 10 below the origin.
    const btVector3 to = ToBt(origin + direction / length * distance);
    FilteredRayCallback callback(from, to, filter);
    scene_.world.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return std::nullopt;
    RayHit hit;
    hit.collider = callback.collider->Id();
    // Standalone geometry has no body, so the hit then carries a default BodyId.
    hit.body = callback.collider->AttachedBody() ? callback.collider->AttachedBody()->Id() : BodyId{};
    hit.point = ToVec3(callback.m_hitPointWorld);
    hit.normal = Normalized(ToVec3(callback.m_hitNormalWorld));
    // The fraction is relative to the clamped distance: 0.25 of a ray of 10 gives 2.5.
    hit.distance = callback.m_closestHitFraction * distance;
    return hit;
}

} // namespace Engine::PhysicsDetail
