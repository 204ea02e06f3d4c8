/*
 * Owns bodies and colliders in slot tables, advances the Bullet scene and queues events for a
 * listener. Handles pair a slot index with a generation, so stale ones resolve to null. Step
 * prepares the moving bodies, runs Bullet, parks bodies that left the bounds and updates the
 * contact tracker; DispatchEvents later delivers the queued events and clears them. Objects must
 * not be destroyed during the Bullet step, and Step must not be called from an event handler.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace Engine {

using namespace PhysicsDetail;

// Negative slop and grace settings become zero, and the solver gets at least one iteration.
// m_queries keeps a reference to the scene, so m_scene has to be built before it.
PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : m_scene(std::make_unique<BulletScene>(std::max(settings.sphereContactSlop, 0.0f))),
      m_tracker(std::make_unique<ContactTracker>()),
      m_queries(std::make_unique<PhysicsQueries>(*m_scene)),
      m_gravity(settings.gravity),
      m_bounds(settings.bounds),
      m_layers(settings.layers),
      m_contactGrace(std::max(settings.contactGraceSteps, 0)),
      m_triggerGrace(std::max(settings.triggerGraceSteps, 0)) {
    m_scene->world.getSolverInfo().m_numIterations = std::max(settings.solverIterations, 1);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders first: a body's destruction would otherwise turn them into static geometry.
    for (auto& c : m_colliders) {
        if (c) c->RemoveObjectInternal();
    }
    // Everything leaves the Bullet world before anything is freed, so the world is not left
    // holding pointers to deleted objects.
    for (auto& b : m_bodies) {
        if (b) b->RemoveFromWorldInternal();
    }
    m_colliders.clear();
    m_bodies.clear();
}

// ---------------------------------------------------------------------------------------
// Objects

BodyId PhysicsWorld::CreateBody(const BodyCreationSettings& settings) {
    std::uint32_t index;
    if (!m_freeBodies.empty()) {
        index = m_freeBodies.back();
        m_freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_bodies.size());
        m_bodies.emplace_back();
        m_bodyGenerations.push_back(0);
    }
    // The first use of a slot gets generation 1, leaving 0 for invalid ids. If slot 3 was last
    // used as {3, 1}, its next body is {3, 2} and the old id no longer matches.
    const BodyId id{index, ++m_bodyGenerations[index]};
    m_bodies[index].reset(new PhysicsBody(*this, id, settings));
    m_bodies[index]->AddToWorldInternal();
    ++m_bodyCount;
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    PhysicsBody* body = Body(id);
    if (!body) return;
    assert(!m_stepping && "bodies cannot be destroyed during a step");
    // Unity-like: the colliders survive as static geometry where they stand now.
    const std::vector<PhysicsCollider*> colliders(body->Colliders().begin(), body->Colliders().end());
    body->RemoveFromWorldInternal();
    for (PhysicsCollider* c : colliders) {
        // Read while m_body is still set, because the transform depends on the body.
        const btTransform world = c->WorldTransformInternal();
        c->RemoveObjectInternal();
        c->m_body = nullptr;
        c->m_framePosition = ToVec3(world.getOrigin());
        c->m_frameRotation = ToQuat(world.getRotation());
        // The world transform already includes the centre offset, so keeping m_center would apply
        // it twice. A sphere with frame (1, 0, 0) and centre (0, 2, 0) on an unrotated body at
        // (10, 0, 0) gets frame (11, 2, 0) and centre zero.
        c->m_center = Vec3{0.0f};
        c->RefreshObjectInternal();
    }
    m_bodies[id.index].reset();
    m_freeBodies.push_back(id.index);
    --m_bodyCount;
    // m_moving may still hold the deleted body; the next Step rebuilds the list before using it.
    m_movingDirty = true;
}

ColliderId PhysicsWorld::CreateCollider(const ColliderSettings& settings) {
    PhysicsBody* body = nullptr;
    if (settings.body.IsValid()) {
        body = Body(settings.body);
        assert(body && "collider attached to a destroyed body");
        // With asserts compiled out the body stays null, and the collider's position and rotation
        // then count as world space.
        if (!body) {
            Log::Error("Collider created on a body that no longer exists; made static instead",
                       LogCategory::Physics);
        }
    }
    std::uint32_t index;
    if (!m_freeColliders.empty()) {
        index = m_freeColliders.back();
        m_freeColliders.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_colliders.size());
        m_colliders.emplace_back();
        m_colliderGenerations.push_back(0);
    }
    const ColliderId id{index, ++m_colliderGenerations[index]};
    auto* collider = new PhysicsCollider(*this, id, body, settings);
    m_colliders[index].reset(collider);
    ++m_colliderCount;
    if (body) {
        if (settings.shape == ShapeType::TriangleMesh && body->Motion() == MotionType::Dynamic) {
            Log::Warning("Triangle mesh collider on a dynamic body: meshes are surfaces without mass and "
                         "only collide reliably as static or kinematic geometry",
                         LogCategory::Physics);
        }
        body->AttachInternal(*collider);
        // Only an enabled solid collider changes the body's shape; a trigger or disabled one needs
        // no rebuild.
        if (collider->IsBodyPartInternal()) body->RebuildShapeInternal();
        else body->CollectCollidersInternal();
    }
    collider->RefreshObjectInternal();
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    PhysicsCollider* collider = Collider(id);
    if (!collider) return;
    assert(!m_stepping && "colliders cannot be destroyed during a step");
    // Pairs go first, while the collider and its slot still exist for the tracker. Events
    // addressed to the destroyed collider itself are skipped by DispatchEvents, while those for
    // the other side still arrive.
    DropPairsInternal(*collider);
    collider->RemoveObjectInternal();
    if (PhysicsBody* body = collider->AttachedBody()) body->DetachInternal(*collider);
    m_colliders[id.index].reset();
    m_freeColliders.push_back(id.index);
    --m_colliderCount;
}

PhysicsBody* PhysicsWorld::Body(BodyId id) const {
    if (!id.IsValid() || id.index >= m_bodies.size() || m_bodyGenerations[id.index] != id.generation) {
        return nullptr;
    }
    // A slot emptied but not yet reused still matches the old generation; its null pointer then
    // marks the object as gone.
    return m_bodies[id.index].get();
}

PhysicsCollider* PhysicsWorld::Collider(ColliderId id) const {
    if (!id.IsValid() || id.index >= m_colliders.size() || m_colliderGenerations[id.index] != id.generation) {
        return nullptr;
    }
    return m_colliders[id.index].get();
}

void PhysicsWorld::DropPairsInternal(const PhysicsCollider& collider) {
    m_tracker->Drop(collider, m_colliders, m_contactEvents, m_triggerEvents);
}

// ---------------------------------------------------------------------------------------
// Step

void PhysicsWorld::RefreshMovingList() {
    // A change to which bodies are in the world or to their motion type must set m_movingDirty, or
    // Step walks a stale list of raw pointers.
    if (!m_movingDirty) return;
    m_moving.clear();
    for (auto& b : m_bodies) {
        if (b && b->m_inWorld && b->Motion() != MotionType::Static) m_moving.push_back(b.get());
    }
    m_movingDirty = false;
}

namespace {

// Adds the time until its end to `seconds` when timing is on.
class WorkTimer {
public:
    WorkTimer(const PhysicsWorld::WorkTimes& work, double& seconds) : seconds_(work.timed ? &seconds : nullptr) {
        if (seconds_) start_ = std::chrono::steady_clock::now();
    }
    ~WorkTimer() {
        if (seconds_) *seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

private:
    double* seconds_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

void PhysicsWorld::Step(float dt) {
    assert(!m_stepping && !m_dispatching && "Step is not re-entrant and not for event handlers");
    // Zero, negative and NaN steps leave everything unchanged, the step count included.
    if (!(dt > 0.0f)) return;
    const WorkTimer timer(m_work, m_work.stepSeconds);
    RefreshMovingList();
    for (PhysicsBody* b : m_moving) b->PreStepInternal(dt);

    // Covers only the Bullet call; destroying objects inside it trips the asserts.
    m_stepping = true;
    // One Bullet step of exactly dt: no substeps, no interpolation.
    m_scene->world.stepSimulation(dt, 0, dt);
    m_stepping = false;
    ++m_stepCount;

    // Parking changes the moving list, so it happens after the walk.
    std::size_t leftBounds = m_boundsEvents.size();
    for (PhysicsBody* b : m_moving) {
        if (!b->PostStepInternal()) m_boundsEvents.push_back(BoundsEvent{b->Id(), b->Position()});
    }
    // Events of earlier steps may still be queued. With 2 waiting, this step's events start at
    // index 2, and only those bodies are parked here.
    for (std::size_t i = leftBounds; i < m_boundsEvents.size(); ++i) {
        PhysicsBody* b = Body(m_boundsEvents[i].body);
        Log::Warning(fmt::format("Body left the world bounds at ({:.1f}, {:.1f}, {:.1f}) and was parked",
                                 m_boundsEvents[i].position.x, m_boundsEvents[i].position.y,
                                 m_boundsEvents[i].position.z),
                     LogCategory::Physics);
        b->ParkInternal();
    }
    // Sphere queries walk the broadphase volumes, so these are refreshed once bodies have moved or
    // been parked.
    m_scene->world.RefreshAabbs();
    // Retires the answers CheckSphere remembered for the previous state.
    ++m_scene->version;
    m_tracker->Update(m_scene->dispatcher, m_colliders, static_cast<std::uint32_t>(m_stepCount), m_contactGrace,
                      m_triggerGrace, m_contactEvents, m_triggerEvents);
}

// ---------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::Layers(const PhysicsLayers& layers) {
    m_layers = layers;
    RefilterAll();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    m_layers.IgnoreLayerCollision(a, b, ignore);
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    assert(!m_stepping);
    // Bullet filters a pair only when it is created; re-inserting every object makes the
    // broadphase build its pairs again under the new matrix.
    for (auto& b : m_bodies) {
        if (b) b->RebuildShapeInternal();
    }
    // Solid parts of a body were handled by its rebuild; this covers triggers, standalone
    // colliders and disabled ones.
    for (auto& c : m_colliders) {
        if (c && !c->IsBodyPartInternal()) c->RefreshObjectInternal();
    }
}

// ---------------------------------------------------------------------------------------
// Events

void PhysicsWorld::DispatchEvents(PhysicsEventListener& listener) {
    assert(!m_dispatching && "DispatchEvents is not re-entrant");
    m_dispatching = true;
    std::size_t c = 0, t = 0, b = 0;
    // Handlers may destroy or disable colliders, which appends End/Exit events: walk by
    // index, copy each event before the call, and loop until nothing new arrived.
    while (c < m_contactEvents.size() || t < m_triggerEvents.size() || b < m_boundsEvents.size()) {
        while (c < m_contactEvents.size()) {
            const ContactEvent e = m_contactEvents[c++];
            // Skips receivers destroyed since the event was queued. The other collider may be gone
            // as well, so a handler has to resolve otherCollider and accept null.
            if (Collider(e.collider)) listener.OnContact(e);
        }
        // Anything a trigger or bounds handler adds to an earlier queue waits for the next pass of
        // the outer loop.
        while (t < m_triggerEvents.size()) {
            const TriggerEvent e = m_triggerEvents[t++];
            if (Collider(e.collider)) listener.OnTrigger(e);
        }
        while (b < m_boundsEvents.size()) {
            const BoundsEvent e = m_boundsEvents[b++];
            if (Body(e.body)) listener.OnLeftBounds(e);
        }
    }
    m_dispatching = false;
    ClearEvents();
}

// DispatchEvents ends with this call; without either, the events of several steps pile up in the
// queues.
void PhysicsWorld::ClearEvents() {
    m_contactEvents.clear();
    m_triggerEvents.clear();
    m_boundsEvents.clear();
}

int PhysicsWorld::ActivePairCount() const { return m_tracker->PairCount(); }

// ---------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, const QueryFilter& filter) const {
    // Const, yet the call writes m_work and the reused stack and stored answers in m_queries, so
    // queries must not run on several threads at once.
    const WorkTimer timer(m_work, m_work.querySeconds);
    ++m_work.queries;
    return m_queries->CheckSphere(center, radius, filter);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter,
                                std::vector<ColliderId>& out) const {
    const WorkTimer timer(m_work, m_work.querySeconds);
    ++m_work.queries;
    return m_queries->OverlapSphere(center, radius, filter, out);
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    const WorkTimer timer(m_work, m_work.querySeconds);
    ++m_work.queries;
    return m_queries->Raycast(origin, direction, maxDistance, filter);
}

} // namespace Engine
