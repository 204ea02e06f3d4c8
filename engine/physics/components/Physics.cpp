/*
 * Answers static queries by forwarding them to the world of the current PhysicsSystem and turning
 * the world's results into scene components. Mask and trigger choice are packed into one filter
 * for each call, and the ids that come back are resolved to colliders whose user pointer is the
 * component. Each call looks the system up afresh, and without one the spatial queries report
 * nothing found while the layer lookups use a default layer table.
 */
#include "engine/physics/components/Physics.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace Engine {

namespace {

QueryFilter Filter(LayerMask mask, QueryTriggers triggers) {
    QueryFilter f;
    f.mask = mask;
    f.triggers = triggers;
    return f;
}

} // namespace

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system && system->GetPhysicsWorld().CheckSphere(center, radius, Filter(mask, triggers));
}

// The world fills a list of ids, which is then resolved one by one. Ids without a collider or
// without a user pointer are left out, so the result can be shorter than the id list.
std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return out;
    std::vector<ColliderId> ids;
    PhysicsWorld& world = system->GetPhysicsWorld();
    world.OverlapSphere(center, radius, Filter(mask, triggers), ids);
    for (ColliderId id : ids) {
        if (PhysicsCollider* c = world.Collider(id); c && c->User()) out.push_back(static_cast<Collider*>(c->User()));
    }
    return out;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return std::nullopt;
    PhysicsWorld& world = system->GetPhysicsWorld();
    auto hit = world.Raycast(origin, direction, maxDistance, Filter(mask, triggers));
    if (!hit) return std::nullopt;
    RaycastHit out;
    // The hit is reported even when no component can be found for it, so callers have to check
    // collider for null before using it.
    if (PhysicsCollider* c = world.Collider(hit->collider)) out.collider = static_cast<Collider*>(c->User());
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

int Physics::NameToLayer(std::string_view name) {
    PhysicsSystem* system = PhysicsSystem::Current();
    // A temporary default PhysicsLayers answers when no system runs, so names can be looked up
    // before one is made.
    return system ? system->GetPhysicsWorld().NameToLayer(name) : PhysicsLayers{}.NameToLayer(name);
}

LayerMask Physics::GetMask(std::initializer_list<std::string_view> names) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? system->GetPhysicsWorld().Layers().GetMask(names) : PhysicsLayers{}.GetMask(names);
}

} // namespace Engine
