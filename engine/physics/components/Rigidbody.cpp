/*
 * Ties a scene component to a body in the physics world and keeps body and transform in agreement.
 * EnsureBodyInternal makes the body from the component's fields and registers it for stepping.
 * Around each step SyncFromTransformInternal carries outside transform changes in and
 * WriteBackInternal carries the result out. Both rely on writtenVersion_, the transform version at
 * the last exchange, to tell the component's own writes from those of others.
 */
#include "engine/physics/components/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace Engine {

PhysicsBody* Rigidbody::BodyInternal() const {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? system->GetPhysicsWorld().Body(bodyId_) : nullptr;
}

// Returns the existing body if there is one, so Awake, OnEnable and a collider that wakes first
// can each call it in any order without making a second.
PhysicsBody* Rigidbody::EnsureBodyInternal() {
    if (PhysicsBody* body = BodyInternal()) return body;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return nullptr;
    BodyCreationSettings s;
    s.motionType = isKinematic ? MotionType::Kinematic : MotionType::Dynamic;
    s.position = transform().Position();
    s.rotation = transform().Rotation();
    s.mass = mass;
    s.drag = drag;
    s.angularDrag = angularDrag;
    s.useGravity = useGravity;
    s.constraints = constraints;
    s.user = this;
    bodyId_ = system->GetPhysicsWorld().CreateBody(s);
    // The body was just made from this pose, so its version is recorded to keep the next sync from
    // applying it again.
    writtenVersion_ = transform().Version();
    system->RegisterInternal(*this);
    return BodyInternal();
}

void Rigidbody::Awake() { EnsureBodyInternal(); }

void Rigidbody::OnEnable() {
    // The pose is copied without comparing versions, so the body matches the transform whatever
    // happened while the object was off.
    if (PhysicsBody* body = EnsureBodyInternal()) {
        // Re-enabled objects start from where the transform put them meanwhile.
        body->Position(transform().Position());
        body->Rotation(transform().Rotation());
        writtenVersion_ = transform().Version();
    }
}

void Rigidbody::OnDisable() {}

void Rigidbody::OnDestroy() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return;
    // Taken off the system's list first, since the next step would otherwise call through a
    // pointer to a destroyed component.
    system->UnregisterInternal(*this);
    system->GetPhysicsWorld().DestroyBody(bodyId_);
    bodyId_ = {};
}

void Rigidbody::SyncFromTransformInternal() {
    PhysicsBody* body = BodyInternal();
    if (!body) return;
    const std::uint64_t version = transform().Version();
    // Equal versions mean nobody has written the transform since the last exchange. If 7 was
    // recorded and game code moves the object to version 8, the body is teleported once and 8 is
    // recorded, so the following step leaves it alone.
    if (version == writtenVersion_) return;
    body->Position(transform().Position());
    body->Rotation(transform().Rotation());
    writtenVersion_ = version;
}

void Rigidbody::WriteBackInternal() {
    PhysicsBody* body = BodyInternal();
    // Inactive objects keep the transform they have, even though their body still exists in the
    // world.
    if (!body || body->Motion() == MotionType::Static || !gameObject().ActiveInHierarchy()) return;
    transform().SetPositionAndRotation(body->Position(), body->Rotation());
    // Writing the pose changes the transform's version; without recording it, the next sync would
    // mistake the simulation's own result for a teleport.
    writtenVersion_ = transform().Version();
}

float Rigidbody::Mass() const { return mass; }
// The setters store the field for a body made later and pass the value to one that exists.
// Assigning the field directly does not reach an existing body.
void Rigidbody::Mass(float value) {
    mass = value;
    if (PhysicsBody* b = BodyInternal()) b->Mass(value);
}
float Rigidbody::Drag() const { return drag; }
void Rigidbody::Drag(float value) {
    drag = value;
    if (PhysicsBody* b = BodyInternal()) b->Drag(value);
}
bool Rigidbody::UseGravity() const { return useGravity; }
void Rigidbody::UseGravity(bool value) {
    useGravity = value;
    if (PhysicsBody* b = BodyInternal()) b->UseGravity(value);
}
bool Rigidbody::IsKinematic() const { return isKinematic; }
void Rigidbody::IsKinematic(bool value) {
    isKinematic = value;
    if (PhysicsBody* b = BodyInternal()) b->Motion(value ? MotionType::Kinematic : MotionType::Dynamic);
}
BodyConstraints Rigidbody::Constraints() const { return constraints; }
void Rigidbody::Constraints(BodyConstraints value) {
    constraints = value;
    if (PhysicsBody* b = BodyInternal()) b->Constraints(value);
}

// Reads the body when there is one, so a transform moved by game code shows up here only after the
// next sync.
Vec3 Rigidbody::Position() const {
    const PhysicsBody* b = BodyInternal();
    return b ? b->Position() : transform().Position();
}
void Rigidbody::Position(Vec3 p) {
    // Counted even without a body, because the transform moves either way and cached positions go
    // stale.
    ++posesSet_;
    if (PhysicsBody* b = BodyInternal()) b->Position(p);
    transform().Position(p);
    writtenVersion_ = transform().Version();
}
Quat Rigidbody::Rotation() const {
    const PhysicsBody* b = BodyInternal();
    return b ? b->Rotation() : transform().Rotation();
}
void Rigidbody::Rotation(Quat q) {
    ++posesSet_;
    if (PhysicsBody* b = BodyInternal()) b->Rotation(q);
    transform().Rotation(q);
    writtenVersion_ = transform().Version();
}
Vec3 Rigidbody::Velocity() const {
    const PhysicsBody* b = BodyInternal();
    return b ? b->Velocity() : Vec3{0.0f};
}
// Velocities and forces have no field to wait in: without a body the value is dropped, and the
// getters return zero.
void Rigidbody::Velocity(Vec3 v) {
    if (PhysicsBody* b = BodyInternal()) b->Velocity(v);
}
Vec3 Rigidbody::AngularVelocity() const {
    const PhysicsBody* b = BodyInternal();
    return b ? b->AngularVelocity() : Vec3{0.0f};
}
void Rigidbody::AngularVelocity(Vec3 w) {
    if (PhysicsBody* b = BodyInternal()) b->AngularVelocity(w);
}
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (PhysicsBody* b = BodyInternal()) b->AddForce(force, mode);
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (PhysicsBody* b = BodyInternal()) b->AddTorque(torque, mode);
}
// The transform is left alone here and follows through the write-back after the step; posesSet_ is
// not raised either.
void Rigidbody::MovePosition(Vec3 p) {
    if (PhysicsBody* b = BodyInternal()) b->MovePosition(p);
}
void Rigidbody::MoveRotation(Quat q) {
    if (PhysicsBody* b = BodyInternal()) b->MoveRotation(q);
}

} // namespace Engine
