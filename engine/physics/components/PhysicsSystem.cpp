/*
 * Runs one physics step between two exchanges of poses with the scene, then turns the buffered
 * events into component callbacks. Bodies and colliders enter as plain pointers through
 * RegisterInternal and must be unregistered before they die, since OnSimulate walks both lists
 * unchecked. Events carry collider ids; these are resolved to components and delivered through
 * ForEachReceiver. The newest system is the current one and remembers the one it replaced.
 */
#include "engine/physics/components/PhysicsSystem.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/components/Rigidbody.h"

#include <algorithm>

namespace Engine {

namespace {

PhysicsSystem* gCurrent = nullptr;

Collider* ComponentOf(PhysicsWorld& world, ColliderId id) {
    PhysicsCollider* c = world.Collider(id);
    return c ? static_cast<Collider*>(c->User()) : nullptr;
}

} // namespace

SceneObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

PhysicsSystem::PhysicsSystem(World& world, const PhysicsWorldSettings& settings)
    : world_(world), previous_(gCurrent), physics_(settings) {
    gCurrent = this;
    world_.AddSystem(this);
    receivers_.reserve(4);
}

PhysicsSystem::~PhysicsSystem() {
    world_.RemoveSystem(this);
    // Only the current system hands the place back; one already replaced by a newer system leaves
    // gCurrent alone.
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsSystem* PhysicsSystem::Current() { return gCurrent; }

void PhysicsSystem::RegisterInternal(Rigidbody& body) { bodies_.push_back(&body); }
void PhysicsSystem::UnregisterInternal(Rigidbody& body) { std::erase(bodies_, &body); }
void PhysicsSystem::RegisterInternal(Collider& collider) { colliders_.push_back(&collider); }
void PhysicsSystem::UnregisterInternal(Collider& collider) { std::erase(colliders_, &collider); }

void PhysicsSystem::OnSimulate(float dt) {
    // Poses and sizes set by game code since the last step go in first.
    for (Rigidbody* body : bodies_) body->SyncFromTransformInternal();
    for (Collider* collider : colliders_) collider->SyncInternal();
    physics_.Step(dt);
    for (Rigidbody* body : bodies_) body->WriteBackInternal();
    // Last, so that handlers see the transforms this step wrote, and so that a handler which
    // registers or removes a body does not change a list while it is being walked.
    physics_.DispatchEvents(*this);
}

// Reuses receivers_ to save an allocation per event, so `call` must not lead back into this
// function: that would clear the list being walked.
template <class F>
void PhysicsSystem::ForEachReceiver(Collider& self, F&& call) {
    // The receiver's own object hears it, and the object of its body when that differs.
    receivers_.clear();
    receivers_.push_back(&self.gameObject());
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->gameObject() != receivers_[0])
        receivers_.push_back(&body->gameObject());
    for (SceneObject* object : receivers_) {
        const auto& components = object->ComponentsInternal();
        // By index with the size read afresh, because a handler may add components and move the
        // array's storage; components added at the end during delivery are called too.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsDestroyRequested()) call(*c);
        }
    }
}

void PhysicsSystem::OnContact(const ContactEvent& event) {
    if (event.type != ContactEventType::Begin) return;
    Collider* self = ComponentOf(physics_, event.collider);
    Collider* other = ComponentOf(physics_, event.otherCollider);
    if (!self || !other) return;
    // Counts an event once however many components hear it, and only when both ids still resolve
    // to a collider.
    ++contactBegins_;
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->AttachedRigidbody();
    collision.thisCollider = self;
    collision.relativeVelocity = event.relativeVelocity;
    collision.contactCount = event.pointCount;
    collision.contacts = event.points;
    ForEachReceiver(*self, [&](Component& c) { Guarded("OnCollisionEnter", [&] { c.OnCollisionEnter(collision); }); });
}

// Unlike OnContact, passes on all three event types and leaves contactBegins_ alone; an event with
// either collider gone is dropped.
void PhysicsSystem::OnTrigger(const TriggerEvent& event) {
    Collider* self = ComponentOf(physics_, event.collider);
    Collider* other = ComponentOf(physics_, event.otherCollider);
    if (!self || !other) return;
    ForEachReceiver(*self, [&](Component& c) {
        switch (event.type) {
        case TriggerEventType::Enter:
            Guarded("OnTriggerEnter", [&] { c.OnTriggerEnter(*other); });
            break;
        case TriggerEventType::Stay:
            Guarded("OnTriggerStay", [&] { c.OnTriggerStay(*other); });
            break;
        case TriggerEventType::Exit:
            Guarded("OnTriggerExit", [&] { c.OnTriggerExit(*other); });
            break;
        }
    });
}

} // namespace Engine
