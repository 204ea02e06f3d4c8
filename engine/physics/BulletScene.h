#pragma once
// Bullet side of the physics layer: conversions, the world subclass, the layer filter and
// the bundle of Bullet objects a PhysicsWorld owns. Included only by engine/physics sources.
#include "engine/physics/PhysicsObjectEntry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform MakeTransform(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline ObjectEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectEntry*>(object->getUserPointer()) : nullptr;
}

/// Bullet refreshes every active AABB at the start of a step, which leaves the broadphase
/// one step behind for the queries made between steps. The world refreshes them right after
/// the step instead, and this subclass skips the then redundant refresh at the next start.
/// Whatever moves in between (teleports, kinematic targets) updates its own AABB.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        if (aabbsFresh_) {
            aabbsFresh_ = false;
            return;
        }
        btDiscreteDynamicsWorld::updateAabbs();
    }
    /// Refreshes the AABBs of every active object now, after a step.
    void RefreshAabbs() {
        btDiscreteDynamicsWorld::updateAabbs();
        aabbsFresh_ = true;
    }

private:
    bool aabbsFresh_ = false;
};

/// The layer matrix at the broadphase. Bullet's group/mask fields keep their Bullet meaning
/// (everything is DefaultFilter/AllFilter): 32 game layers cannot fit above Bullet's own
/// filter bits in an int, so the layers live in the ObjectEntry instead.
class LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectEntry* a = EntryOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectEntry* b = EntryOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) return false;
        if (!a->moving && !b->moving) return false;
        if (a->body && a->body == b->body) return false;
        return (a->layers & b->collidesWith) != 0 && (b->layers & a->collidesWith) != 0;
    }
};

/// The dispatcher with the contact slop its near callback gives to pairs of spheres.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, float slop)
        : btCollisionDispatcher(configuration), sphereSlop(slop) {}
    float sphereSlop;
};

/// Every Bullet object one PhysicsWorld owns, in construction order.
struct BulletScene {
    explicit BulletScene(float sphereSlop);
    ~BulletScene();

    void Add(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    void AddBody(btRigidBody& body);
    void RemoveBody(btRigidBody& body);
    /// Every pose or size change outside a step ends here, so it counts as a change.
    void UpdateAabb(btCollisionObject& object) {
        world.updateSingleAabb(&object);
        ++version;
    }

    /// Moves on whenever what the queries could see may have changed: each step, and each
    /// object added, removed, moved or resized outside one (SphereAnswers).
    std::uint64_t version = 0;

    btDefaultCollisionConfiguration configuration;
    TriggerSphereBoxCreateFunc triggerSphereBox{configuration, true};
    TriggerSphereBoxCreateFunc triggerBoxSphere{configuration, false};
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    LayerFilter filter;
    /// Shape of bodies without solid colliders (their layers are empty: they touch nothing).
    btSphereShape placeholder{0.05f};
};

} // namespace Engine::PhysicsDetail
