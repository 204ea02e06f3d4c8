/*
 * Owns the bodies and colliders in vectors indexed by slot, and hands out ids that are checked
 * against the slot's generation on every lookup. A step gives queued input to the moving bodies,
 * runs Bullet once, reads the results back, parks bodies that left the bounds and lets the tracker
 * turn contacts into events. Those events pile up over steps until they are dispatched or cleared.
 * The stepping and dispatching flags guard the order of calls through asserts: no destruction
 * during a step, no step inside an event handler.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace Engine {

using namespace PhysicsDetail;

// Negative slop and grace values are clamped to 0. The queries hold on to the scene, so scene_ has
// to be built before queries_; the declaration order in the class ensures that.
PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : scene_(std::make_unique<BulletScene>(std::max(settings.sphereContactSlop, 0.0f))),
      tracker_(std::make_unique<ContactTracker>()), queries_(std::make_unique<PhysicsQueries>(*scene_)),
      gravity_(settings.gravity), bounds_(settings.bounds), layers_(settings.layers),
      contactGrace_(std::max(settings.contactGraceSteps, 0)), triggerGrace_(std::max(settings.triggerGraceSteps, 0)) {
    // At least one solver iteration is kept, so a setting of 0 or less becomes 1.
    scene_->world.getSolverInfo().m_numIterations = std::max(settings.solverIterations, 1);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders first: a body's destruction would otherwise turn them into static geometry.
    for (auto& c : colliders_) {
        // Slots of destroyed colliders stay in the vector as null pointers, hence the test.
        if (c) c->RemoveObjectInternal();
    }
    for (auto& b : bodies_) {
        if (b) b->RemoveFromWorldInternal();
    }
    colliders_.clear();
    bodies_.clear();
}

// ---------------------------------------------------------------------------------------
// Objects

BodyId PhysicsWorld::CreateBody(const BodyCreationSettings& settings) {
    const SlotHandle slot = bodySlots_.Allocate();
    const std::uint32_t index = slot.index;
    // The vector grows only when a new slot lies past its end: index 4 with four entries resizes
    // it to five. Bodies live on the heap, so raw pointers to them survive the growth.
    if (index >= bodies_.size()) bodies_.resize(index + 1);
    const BodyId id{index, slot.generation};
    bodies_[index].reset(new PhysicsBody(*this, id, settings));
    bodies_[index]->AddToWorldInternal();
    ++bodyCount_;
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    PhysicsBody* body = Body(id);
    if (!body) return;
    // In a build without asserts this check vanishes, so callers must keep to the rule themselves.
    assert(!stepping_ && "bodies cannot be destroyed during a step");
    // Unity-like: the colliders survive as static geometry where they stand now.
    const std::vector<PhysicsCollider*> colliders(body->Colliders().begin(), body->Colliders().end());
    // The collider list was copied above, so the loop below does not depend on the body's own list
    // while the colliders are cut loose.
    body->RemoveFromWorldInternal();
    for (PhysicsCollider* c : colliders) {
        // Taken while body_ is still set, because the collider's place may depend on its body.
        const btTransform world = c->WorldTransformInternal();
        c->RemoveObjectInternal();
        c->body_ = nullptr;
        c->framePosition_ = ToVec3(world.getOrigin());
        c->frameRotation_ = ToQuat(world.getRotation());
        // The frame now sits at the origin of the shape's world transform, so the centre offset
        // must be zero or the collider would shift by it.
        c->center_ = Vec3{0.0f};
        c->RefreshObjectInternal();
    }
    bodies_[id.index].reset();
    bodySlots_.Free({id.index, id.generation});
    --bodyCount_;
    // moving_ holds raw pointers. Marking it dirty makes the next step rebuild it before anything
    // follows the pointer to the destroyed body.
    movingDirty_ = true;
}

ColliderId PhysicsWorld::CreateCollider(const ColliderSettings& settings) {
    PhysicsBody* body = nullptr;
    if (settings.body.IsValid()) {
        body = Body(settings.body);
        assert(body && "collider attached to a destroyed body");
        // With asserts compiled out, creation carries on with a null body and the collider becomes
        // static geometry.
        if (!body) {
            Log::Error("Collider created on a body that no longer exists; made static instead", LogCategory::Physics);
        }
    }
    const SlotHandle slot = colliderSlots_.Allocate();
    const std::uint32_t index = slot.index;
    if (index >= colliders_.size()) colliders_.resize(index + 1);
    const ColliderId id{index, slot.generation};
    auto* collider = new PhysicsCollider(*this, id, body, settings);
    colliders_[index].reset(collider);
    ++colliderCount_;
    if (body) {
        if (settings.shape == ShapeType::TriangleMesh && body->Motion() == MotionType::Dynamic) {
            Log::Warning("Triangle mesh collider on a dynamic body: meshes are surfaces without mass and "
                         "only collide reliably as static or kinematic geometry",
                         LogCategory::Physics);
        }
        body->AttachInternal(*collider);
        // A collider that is part of its body's shape needs that shape rebuilt; one that is not
        // only has to be listed by the body.
        if (collider->IsBodyPartInternal())
            body->RebuildShapeInternal();
        else
            body->CollectCollidersInternal();
    }
    collider->RefreshObjectInternal();
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    PhysicsCollider* collider = Collider(id);
    if (!collider) return;
    assert(!stepping_ && "colliders cannot be destroyed during a step");
    // Pairs are dropped first, while the collider still occupies its slot, so the tracker can
    // write the closing events. Dispatch later skips the ones addressed to this collider, as its
    // id no longer resolves.
    DropPairsInternal(*collider);
    collider->RemoveObjectInternal();
    if (PhysicsBody* body = collider->AttachedBody()) body->DetachInternal(*collider);
    colliders_[id.index].reset();
    colliderSlots_.Free({id.index, id.generation});
    --colliderCount_;
}

PhysicsBody* PhysicsWorld::Body(BodyId id) const {
    // The slot index alone is not enough: once slot 3 has been handed out again under a new
    // generation, an old id for slot 3 yields null instead of the newcomer.
    return bodySlots_.IsLive({id.index, id.generation}) ? bodies_[id.index].get() : nullptr;
}

PhysicsCollider* PhysicsWorld::Collider(ColliderId id) const {
    return colliderSlots_.IsLive({id.index, id.generation}) ? colliders_[id.index].get() : nullptr;
}

void PhysicsWorld::DropPairsInternal(const PhysicsCollider& collider) {
    tracker_->Drop(collider, colliders_, contactEvents_, triggerEvents_);
}

// ---------------------------------------------------------------------------------------
// Step

void PhysicsWorld::RefreshMovingList() {
    if (!movingDirty_) return;
    moving_.clear();
    for (auto& b : bodies_) {
        if (b && b->inWorld_ && b->Motion() != MotionType::Static) moving_.push_back(b.get());
    }
    movingDirty_ = false;
}

namespace {

// Adds the time until its end to the step time when timing is on.
class StepTimer {
public:
    // The timing switch is read once here; a null pointer makes both constructor and destructor
    // skip the clock.
    explicit StepTimer(PhysicsWorld::WorkTimes& work) : work_(work.timed ? &work : nullptr) {
        if (work_) start_ = std::chrono::steady_clock::now();
    }
    ~StepTimer() {
        if (!work_) return;
        work_->stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        ++work_->steps;
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

private:
    PhysicsWorld::WorkTimes* work_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

void PhysicsWorld::Step(float dt) {
    assert(!stepping_ && !dispatching_ && "Step is not re-entrant and not for event handlers");
    // Written as a negation so that a NaN step is refused too, along with zero and negative ones.
    // The timer starts after it, so refused steps are not counted.
    if (!(dt > 0.0f)) return;
    const StepTimer timer(work_);
    RefreshMovingList();
    for (PhysicsBody* b : moving_) b->PreStepInternal(dt);

    stepping_ = true;
    // One Bullet step of exactly dt: no substeps, no interpolation.
    scene_->world.stepSimulation(dt, 0, dt);
    stepping_ = false;
    // Raised before the tracker runs, so the first step is numbered 1 there.
    ++stepCount_;

    // Parking changes the moving list, so it happens after the walk.
    std::size_t leftBounds = boundsEvents_.size();
    // Older undispatched events may still be in the buffer. With two of them waiting, leftBounds
    // is 2 and the second loop parks only bodies reported from index 2 on.
    for (PhysicsBody* b : moving_) {
        if (!b->PostStepInternal()) boundsEvents_.push_back(BoundsEvent{b->Id(), b->Position()});
    }
    for (std::size_t i = leftBounds; i < boundsEvents_.size(); ++i) {
        PhysicsBody* b = Body(boundsEvents_[i].body);
        Log::Warning(fmt::format("Body left the world bounds at ({:.1f}, {:.1f}, {:.1f}) and was parked",
                                 boundsEvents_[i].position.x, boundsEvents_[i].position.y, boundsEvents_[i].position.z),
                     LogCategory::Physics);
        b->ParkInternal();
    }
    scene_->world.RefreshAabbs();
    // A new version makes sphere answers remembered from before this step count as stale.
    ++scene_->version;
    tracker_->Update(scene_->dispatcher, colliders_, static_cast<std::uint32_t>(stepCount_), contactGrace_,
                     triggerGrace_, contactEvents_, triggerEvents_);
}

// ---------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::Layers(const PhysicsLayers& layers) {
    layers_ = layers;
    RefilterAll();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix must change before the refilter, which builds the pairs from it.
    layers_.IgnoreLayerCollision(a, b, ignore);
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    assert(!stepping_);
    // Bullet filters a pair only when it is created; re-inserting every object makes the
    // broadphase build its pairs again under the new matrix.
    for (auto& b : bodies_) {
        if (b) b->RebuildShapeInternal();
    }
    for (auto& c : colliders_) {
        // Colliders that are part of a body's shape were already covered by the rebuild of their
        // body.
        if (c && !c->IsBodyPartInternal()) c->RefreshObjectInternal();
    }
}

// ---------------------------------------------------------------------------------------
// Events

void PhysicsWorld::DispatchEvents(PhysicsEventListener& listener) {
    assert(!dispatching_ && "DispatchEvents is not re-entrant");
    // Stays set during all handlers, which makes a nested Step or DispatchEvents trip its assert.
    dispatching_ = true;
    std::size_t c = 0, t = 0, b = 0;
    // Handlers may destroy or disable colliders, which appends End/Exit events: walk by
    // index, copy each event before the call, and loop until nothing new arrived.
    while (c < contactEvents_.size() || t < triggerEvents_.size() || b < boundsEvents_.size()) {
        while (c < contactEvents_.size()) {
            const ContactEvent e = contactEvents_[c++];
            // The receiver is looked up at delivery time, because an earlier handler in this same
            // call may have destroyed it.
            if (Collider(e.collider)) listener.OnContact(e);
        }
        // A trigger handler that destroys a touching collider appends contact events after the
        // contact loop has finished; the outer loop then goes round again to deliver them.
        while (t < triggerEvents_.size()) {
            const TriggerEvent e = triggerEvents_[t++];
            if (Collider(e.collider)) listener.OnTrigger(e);
        }
        while (b < boundsEvents_.size()) {
            const BoundsEvent e = boundsEvents_[b++];
            if (Body(e.body)) listener.OnLeftBounds(e);
        }
    }
    dispatching_ = false;
    // Clearing waits until the end because the indices above count from the start of the buffers.
    ClearEvents();
}

void PhysicsWorld::ClearEvents() {
    contactEvents_.clear();
    triggerEvents_.clear();
    boundsEvents_.clear();
}

int PhysicsWorld::ActivePairCount() const { return tracker_->PairCount(); }

// ---------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, const QueryFilter& filter) const {
    // The query is recorded before it is answered, and the size field holds the radius here. work_
    // is mutable, which lets const queries write to it.
    if (work_.timed) work_.queries.push_back({RecordedQuery::Kind::CheckSphere, center, Vec3{0.0f}, radius, filter});
    return queries_->CheckSphere(center, radius, filter);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter,
                                std::vector<ColliderId>& out) const {
    if (work_.timed) work_.queries.push_back({RecordedQuery::Kind::OverlapSphere, center, Vec3{0.0f}, radius, filter});
    return queries_->OverlapSphere(center, radius, filter, out);
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    // For rays the size field holds the maximum distance, and the direction is stored with the
    // length the caller gave it.
    if (work_.timed) work_.queries.push_back({RecordedQuery::Kind::Raycast, origin, direction, maxDistance, filter});
    return queries_->Raycast(origin, direction, maxDistance, filter);
}

} // namespace Engine
