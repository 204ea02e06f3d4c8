/*
 * Drives a Bullet rigid body with its own integration, mass model and axis freezes, and keeps the
 * attached colliders in step with it. Setters and force calls store state or queue changes;
 * PreStepInternal turns these into Bullet velocities or a kinematic move, and after the solver
 * PostStepInternal restores frozen coordinates and reports whether the body is still in bounds. A
 * change in the set of solid colliders goes through RebuildShapeInternal, which takes the body out
 * of the world, swaps the shape, recomputes the mass properties and puts it back. The flags
 * inWorld_ and parked_ record whether Bullet currently simulates the body.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Keeps the divisions by mass_ in AddForce finite where asserts are compiled out and a zero or
// negative mass gets through.
constexpr float kMinimumMass = 1e-4f;
// Inertia per kg of a body without solid colliders: a ball of radius 0.5.
constexpr float kPlaceholderInertiaPerKg = 0.1f;

// Decides whether a lone collider can serve as the body's shape without a compound around it. The
// offset must be under 1e-6 units (1e-12 squared), and |w| is compared because q and -q are the
// same rotation.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

// Used as the weight that splits the body's mass among its solid colliders. Zero means the
// collider takes no share, though it still collides.
float Volume(const PhysicsCollider& c) {
    switch (c.Shape()) {
    case ShapeType::Sphere:
        return 4.0f / 3.0f * std::numbers::pi_v<float> * c.Radius() * c.Radius() * c.Radius();
    case ShapeType::Box:
        return 8.0f * c.HalfExtents().x * c.HalfExtents().y * c.HalfExtents().z;
    case ShapeType::TriangleMesh:
        return 0.0f; // a surface has no volume to give it mass
    }
    return 0.0f;
}

// Principal inertia per kg of the shape about its own centre.
Vec3 ShapeInertiaPerKg(const PhysicsCollider& c) {
    // A solid sphere has 2/5 r² about any axis, so radius 0.5 gives 0.4 * 0.25 = 0.1.
    if (c.Shape() == ShapeType::Sphere) return Vec3{0.4f * c.Radius() * c.Radius()};
    const Vec3 h = c.HalfExtents();
    // Half extents turn the usual (b² + c²) / 12 into (hy² + hz²) / 3. Half extents (1, 2, 3) give
    // (4 + 9) / 3 = 4.33 about x.
    return Vec3{(h.y * h.y + h.z * h.z) / 3.0f, (h.x * h.x + h.z * h.z) / 3.0f, (h.x * h.x + h.y * h.y) / 3.0f};
}

// A true flag marks a frozen axis and zeroes that component, the opposite sense to the 0/1 factors
// in ApplyFactorsInternal.
Vec3 Mask(Vec3 v, bool x, bool y, bool z) { return Vec3{x ? 0.0f : v.x, y ? 0.0f : v.y, z ? 0.0f : v.z}; }

} // namespace

// Leaves the body outside the world with the placeholder shape; AddToWorldInternal inserts it
// later. Negative drags are raised to 0.
PhysicsBody::PhysicsBody(PhysicsWorld& world, BodyId id, const BodyCreationSettings& settings)
    : world_(&world), id_(id), motion_(settings.motionType), mass_(std::max(settings.mass, kMinimumMass)),
      drag_(std::max(settings.drag, 0.0f)), angularDrag_(std::max(settings.angularDrag, 0.0f)),
      useGravity_(settings.useGravity), constraints_(settings.constraints), frozenPosition_(settings.position),
      user_(settings.user), userIndex_(settings.userIndex) {
    assert(settings.mass > 0.0f && "a body needs a positive mass");
    // Mass 0 is only a starting value: UpdateMassPropertiesInternal below sets the real mass,
    // inertia and collision flags.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &world.SceneInternal().placeholder,
                                                  btVector3(0, 0, 0));
    // Bullet's damping stays off because PreStepInternal applies drag itself; with both, the body
    // would be slowed twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_startWorldTransform = MakeTransform(settings.position, glm::normalize(settings.rotation));
    rigid_ = std::make_unique<btRigidBody>(info);
    // Bullet keeps this raw pointer, so entry_ has to stay at the same address for as long as
    // rigid_ exists.
    rigid_->setUserPointer(&entry_);
    rigid_->setUserIndex(-1);
    // No world gravity (integrated here) and no gyroscopic terms: torques then change the
    // angular velocity exactly as documented.
    rigid_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(btVector3(0, 0, 0));
    entry_.body = this;
    UpdateMassPropertiesInternal();
    if (motion_ == MotionType::Dynamic) {
        // Going through the setters masks the frozen axes, so a start velocity along one of them
        // is dropped.
        Velocity(settings.velocity);
        AngularVelocity(settings.angularVelocity);
    }
}

// Runs before the members are destroyed, so Bullet lets go of the rigid body while its shape still
// exists. The colliders in triggers_ are dereferenced here and must still be alive.
PhysicsBody::~PhysicsBody() { RemoveFromWorldInternal(); }

// With a single shape the index is ignored. For a compound, an index out of range falls back to
// the first solid collider, so null comes back only when the body has no solid collider.
PhysicsCollider* PhysicsBody::ChildColliderInternal(int index) const {
    if (entry_.single) return entry_.single;
    if (index >= 0 && static_cast<std::size_t>(index) < solid_.size()) return solid_[static_cast<std::size_t>(index)];
    return solid_.empty() ? nullptr : solid_.front();
}

// ---------------------------------------------------------------------------------------
// Properties

void PhysicsBody::Motion(MotionType motion) {
    if (motion == motion_) return;
    const bool wasInWorld = inWorld_;
    // The body leaves under its old motion type and re-enters under the new one, because
    // AddToWorldInternal picks the activation state and has the triggers refresh their flags from
    // it.
    RemoveFromWorldInternal();
    motion_ = motion;
    if (motion != MotionType::Dynamic) {
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Forces queued for a dynamic body and targets queued for a kinematic one mean nothing after
    // the switch, so none of them may reach the next step.
    pendingAcceleration_ = pendingVelocityChange_ = Vec3{0.0f};
    pendingAngularAcceleration_ = pendingAngularVelocityChange_ = Vec3{0.0f};
    hasTargetPosition_ = hasTargetRotation_ = false;
    frozenPosition_ = Position();
    // Has to come before re-insertion: it sets the collision flags and entry_.moving, which
    // AddToWorldInternal reads.
    UpdateMassPropertiesInternal();
    if (wasInWorld) AddToWorldInternal();
}

void PhysicsBody::Mass(float mass) {
    assert(mass > 0.0f && "a body needs a positive mass");
    mass_ = std::max(mass, kMinimumMass);
    UpdateMassPropertiesInternal();
}

// With drag at least 0 the divisor 1 + drag * dt is never below 1, so drag can slow the body but
// not speed it up or reverse it.
void PhysicsBody::Drag(float drag) { drag_ = std::max(drag, 0.0f); }

void PhysicsBody::AngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void PhysicsBody::Constraints(BodyConstraints constraints) {
    constraints_ = constraints;
    // Stores all three coordinates; PostStepInternal looks only at those whose axis is frozen.
    frozenPosition_ = Position();
    ApplyFactorsInternal();
    // Writing the current velocity back sends it through Mask with the new constraints, which
    // stops motion along newly frozen axes.
    Velocity(Velocity());
    AngularVelocity(AngularVelocity());
}

Vec3 PhysicsBody::Position() const { return ToVec3(rigid_->getWorldTransform().getOrigin()); }

Quat PhysicsBody::Rotation() const { return ToQuat(rigid_->getWorldTransform().getRotation()); }

// Keeps the rotation, but like any teleport it also cancels a pending kinematic target for
// position or rotation.
void PhysicsBody::Position(Vec3 position) { TeleportInternal(position, Rotation()); }

void PhysicsBody::Rotation(Quat rotation) { TeleportInternal(Position(), glm::normalize(rotation)); }

Vec3 PhysicsBody::Velocity() const { return ToVec3(rigid_->getLinearVelocity()); }

Vec3 PhysicsBody::AngularVelocity() const { return ToVec3(rigid_->getAngularVelocity()); }

void PhysicsBody::Velocity(Vec3 velocity) {
    if (motion_ != MotionType::Dynamic) return;
    const BodyConstraints c = constraints_;
    velocity = Mask(velocity, HasFlags(c, BodyConstraints::FreezePositionX),
                    HasFlags(c, BodyConstraints::FreezePositionY), HasFlags(c, BodyConstraints::FreezePositionZ));
    rigid_->setLinearVelocity(ToBt(velocity));
}

void PhysicsBody::AngularVelocity(Vec3 velocity) {
    if (motion_ != MotionType::Dynamic) return;
    const BodyConstraints c = constraints_;
    velocity = Mask(velocity, HasFlags(c, BodyConstraints::FreezeRotationX),
                    HasFlags(c, BodyConstraints::FreezeRotationY), HasFlags(c, BodyConstraints::FreezeRotationZ));
    rigid_->setAngularVelocity(ToBt(velocity));
}

// ---------------------------------------------------------------------------------------
// Forces and targets

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    // The mass is divided out here, so a later change of mass does not rescale what is already
    // queued. With 2 kg, a Force of 10 queues 5 m/s², which adds 0.1 m/s over a step of 0.02 s,
    // while an Impulse of 10 adds 5 m/s whatever the step length.
    if (motion_ != MotionType::Dynamic) return;
    switch (mode) {
    case ForceMode::Force:
        pendingAcceleration_ += force / mass_;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        pendingVelocityChange_ += force / mass_;
        break;
    case ForceMode::VelocityChange:
        pendingVelocityChange_ += force;
        break;
    }
}

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (motion_ != MotionType::Dynamic) return;
    // The world tensor is read at the time of the call, so the torque is converted with the body's
    // present orientation and not the one it has when the step runs.
    const btMatrix3x3& inverseInertia = rigid_->getInvInertiaTensorWorld();
    switch (mode) {
    case ForceMode::Force:
        pendingAngularAcceleration_ += ToVec3(inverseInertia * ToBt(torque));
        break;
    case ForceMode::Acceleration:
        pendingAngularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        pendingAngularVelocityChange_ += ToVec3(inverseInertia * ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        pendingAngularVelocityChange_ += torque;
        break;
    }
}

void PhysicsBody::AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    if (motion_ != MotionType::Dynamic) return;
    AddForce(force, mode);
    // The mass-free modes act as if the mass had been multiplied in: the lever turns the
    // equivalent force or impulse.
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // AddTorque divides by an inertia that contains the mass, so multiplying by mass_ here cancels
    // it again: the spin from a mass-free push does not depend on the mass.
    const Vec3 lever = glm::cross(point - Position(), massFree ? force * mass_ : force);
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    AddTorque(lever, continuous ? ForceMode::Force : ForceMode::Impulse);
}

void PhysicsBody::MovePosition(Vec3 position) {
    if (motion_ != MotionType::Kinematic) {
        Position(position);
        return;
    }
    // A second call before the step replaces the first target. Position and rotation targets are
    // independent, and PreStepInternal holds whichever was not given.
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void PhysicsBody::MoveRotation(Quat rotation) {
    if (motion_ != MotionType::Kinematic) {
        Rotation(rotation);
        return;
    }
    targetRotation_ = glm::normalize(rotation);
    hasTargetRotation_ = true;
}

// ---------------------------------------------------------------------------------------
// Shape, mass and world membership

void PhysicsBody::AttachInternal(PhysicsCollider& collider) { colliders_.push_back(&collider); }

// RebuildShapeInternal first removes the body using the old triggers_ list, which may still
// contain this collider, so the collider must not be destroyed until this returns.
void PhysicsBody::DetachInternal(PhysicsCollider& collider) {
    std::erase(colliders_, &collider);
    RebuildShapeInternal();
}

// Keeps attachment order, so the first enabled solid collider is the one that supplies the body's
// friction and restitution.
void PhysicsBody::CollectCollidersInternal() {
    solid_.clear();
    triggers_.clear();
    for (PhysicsCollider* c : colliders_) {
        if (!c->Enabled()) continue;
        (c->IsTrigger() ? triggers_ : solid_).push_back(c);
    }
}

// Removal comes before collection, because it must take out the triggers that were inserted, not
// those in the new list.
void PhysicsBody::RebuildShapeInternal() {
    const bool wasInWorld = inWorld_;
    RemoveFromWorldInternal();
    CollectCollidersInternal();
    // The old compound may still be referenced by cached pair algorithms until the body
    // has left the broadphase, so it is released only at the end.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(compound_);
    // Bullet needs a shape even when no solid collider is enabled; the placeholder stands in and
    // entry_ then carries no layers.
    btCollisionShape* shape = &world_->SceneInternal().placeholder;
    entry_.single = nullptr;
    entry_.layers = 0;
    entry_.collidesWith = 0;
    // One collider at the body's origin is used directly. Any offset or turn needs a compound,
    // since a rigid body has no local transform for its shape.
    if (solid_.size() == 1 && IsIdentity(solid_.front()->LocalTransformInternal())) {
        shape = solid_.front()->ShapeInternal();
        entry_.single = solid_.front();
    } else if (!solid_.empty()) {
        // Child i of the compound is solid_[i]. ChildColliderInternal and RefreshChildInternal
        // both depend on that match, so solid_ must not be reordered without a rebuild.
        compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(solid_.size()));
        for (PhysicsCollider* c : solid_) compound_->addChildShape(c->LocalTransformInternal(), c->ShapeInternal());
        shape = compound_.get();
    }
    // The entry holds the union over the solid colliders, so it cannot tell which child brought in
    // a given layer.
    for (PhysicsCollider* c : solid_) {
        entry_.layers |= LayerBit(c->Layer());
        entry_.collidesWith |= world_->Layers().CollisionMask(c->Layer());
    }
    rigid_->setCollisionShape(shape);
    // The contact pass reads the collider slot straight off the object; -1 means "look the
    // child up" (compounds) or "no collider".
    rigid_->setUserIndex(entry_.single ? static_cast<int>(entry_.single->Id().index) : -1);
    rigid_->setFriction(solid_.empty() ? 0.5f : solid_.front()->Friction());
    rigid_->setRestitution(solid_.empty() ? 0.0f : solid_.front()->Restitution());
    UpdateMassPropertiesInternal();
    if (wasInWorld) AddToWorldInternal();
}

void PhysicsBody::RefreshChildInternal(PhysicsCollider& collider) {
    // The rigid body uses this collider's own shape, so a resize is already visible to it. Only a
    // move away from the origin calls for a rebuild into a compound.
    if (entry_.single == &collider) {
        if (!IsIdentity(collider.LocalTransformInternal())) {
            RebuildShapeInternal();
            return;
        }
    } else if (compound_) {
        const auto it = std::find(solid_.begin(), solid_.end(), &collider);
        // A collider outside solid_ has no child shape here, so there is nothing to refresh.
        if (it == solid_.end()) return;
        // Also recomputes the compound's bounds after a child was resized.
        compound_->updateChildTransform(static_cast<int>(it - solid_.begin()), collider.LocalTransformInternal(), true);
    }
    if (!solid_.empty()) {
        rigid_->setFriction(solid_.front()->Friction());
        rigid_->setRestitution(solid_.front()->Restitution());
    }
    UpdateMassPropertiesInternal();
    // Bounds live in the broadphase, which knows the body only while it is in the world.
    if (inWorld_) world_->SceneInternal().UpdateAabb(*rigid_);
}

void PhysicsBody::UpdateMassPropertiesInternal() {
    // Uniform density over the solid colliders, each child's inertia moved to the body
    // origin (parallel axes). Bullet takes a diagonal tensor, so the rotated tensors
    // contribute their diagonal.
    float totalVolume = 0.0f;
    for (const PhysicsCollider* c : solid_) totalVolume += Volume(*c);
    Vec3 inertia{0.0f};
    if (totalVolume > 0.0f) {
        for (const PhysicsCollider* c : solid_) {
            // Volumes 1 and 3 give shares of 0.25 and 0.75. Meshes have share 0, and a body made
            // only of meshes gets the placeholder inertia below.
            const float share = Volume(*c) / totalVolume;
            if (share <= 0.0f) continue;
            const btTransform local = c->LocalTransformInternal();
            const btMatrix3x3& r = local.getBasis();
            const Vec3 d = ShapeInertiaPerKg(*c);
            const Vec3 o = ToVec3(local.getOrigin());
            for (int i = 0; i < 3; ++i) {
                float rotated = 0.0f;
                // The diagonal of R * D * Rᵀ, with D the collider's principal inertia.
                for (int k = 0; k < 3; ++k) rotated += r[i][k] * r[i][k] * d[k];
                // The offset adds |o|² - o[i]²: for o = (2, 0, 0) that is 0 about x and 4 about y
                // and z.
                inertia[i] += share * (rotated + glm::dot(o, o) - o[i] * o[i]);
            }
        }
    }
    inertiaPerKg_ = totalVolume > 0.0f ? inertia : Vec3{kPlaceholderInertiaPerKg};
    if (motion_ == MotionType::Dynamic) {
        // inertiaPerKg_ is independent of the mass, so a ball of radius 0.5 weighing 2 kg gets 0.1
        // * 2 = 0.2.
        rigid_->setMassProps(mass_, ToBt(inertiaPerKg_ * mass_));
    } else {
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // setMassProps toggles Bullet's static flag by mass; the motion type decides instead.
    int flags =
        rigid_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (motion_ == MotionType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (motion_ == MotionType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    entry_.moving = motion_ != MotionType::Static;
    ApplyFactorsInternal();
    // The world tensor is cached by Bullet and read by AddTorque, so it has to follow the new
    // local inertia.
    rigid_->updateInertiaTensor();
}

void PhysicsBody::ApplyFactorsInternal() {
    // Factor 0 makes the solver's impulses on that axis vanish; 1 leaves them unchanged.
    const auto on = [this](BodyConstraints flag) { return HasFlags(constraints_, flag) ? 0.0f : 1.0f; };
    rigid_->setLinearFactor(btVector3(on(BodyConstraints::FreezePositionX), on(BodyConstraints::FreezePositionY),
                                      on(BodyConstraints::FreezePositionZ)));
    rigid_->setAngularFactor(btVector3(on(BodyConstraints::FreezeRotationX), on(BodyConstraints::FreezeRotationY),
                                       on(BodyConstraints::FreezeRotationZ)));
}

void PhysicsBody::AddToWorldInternal() {
    // parked_ blocks insertion until TeleportInternal clears it, so a body out of bounds cannot
    // slip back in by another path.
    if (inWorld_ || parked_) return;
    world_->SceneInternal().AddBody(*rigid_);
    rigid_->forceActivationState(entry_.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Set before the triggers are refreshed, because RefreshObjectInternal inserts a trigger only
    // if its body is in the world.
    inWorld_ = true;
    for (PhysicsCollider* t : triggers_) t->RefreshObjectInternal();
    world_->BodyMovedInternal();
}

void PhysicsBody::RemoveFromWorldInternal() {
    // Makes repeated calls harmless, which the destructor, parking and rebuilding rely on.
    if (!inWorld_) return;
    for (PhysicsCollider* t : triggers_) t->RemoveObjectInternal();
    world_->SceneInternal().RemoveBody(*rigid_);
    inWorld_ = false;
    world_->BodyMovedInternal();
}

void PhysicsBody::TeleportInternal(Vec3 position, Quat rotation) {
    const btTransform t = MakeTransform(position, rotation);
    rigid_->setWorldTransform(t);
    // Both transforms move together, so Bullet sees no motion between them and derives no
    // kinematic velocity from the jump.
    rigid_->setInterpolationWorldTransform(t);
    rigid_->updateInertiaTensor();
    hasTargetPosition_ = hasTargetRotation_ = false;
    // Without this, PostStepInternal would pull a body with frozen axes back to where it was
    // before the teleport.
    frozenPosition_ = position;
    if (parked_ && world_->Bounds().Contains(position)) {
        // Cleared first, since AddToWorldInternal refuses a parked body.
        parked_ = false;
        AddToWorldInternal();
    } else if (inWorld_) {
        world_->SceneInternal().UpdateAabb(*rigid_);
    }
    SyncTriggersInternal();
    for (PhysicsCollider* t2 : triggers_) {
        if (t2->objectInWorld_) world_->SceneInternal().UpdateAabb(*t2->ObjectInternal());
    }
}

void PhysicsBody::SyncTriggersInternal() {
    for (PhysicsCollider* t : triggers_) {
        if (t->ObjectInternal()) t->FollowBodyInternal();
    }
}

// Clearing velocities and queued forces means the body comes back at rest when a teleport brings
// it inside the bounds.
void PhysicsBody::ParkInternal() {
    RemoveFromWorldInternal();
    parked_ = true;
    rigid_->setLinearVelocity(btVector3(0, 0, 0));
    rigid_->setAngularVelocity(btVector3(0, 0, 0));
    pendingAcceleration_ = pendingVelocityChange_ = Vec3{0.0f};
    pendingAngularAcceleration_ = pendingAngularVelocityChange_ = Vec3{0.0f};
}

// ---------------------------------------------------------------------------------------
// Step

void PhysicsBody::PreStepInternal(float dt) {
    if (motion_ == MotionType::Kinematic) {
        // Without a target the body stands still, and the step velocity of an earlier move must
        // not linger.
        if (!hasTargetPosition_ && !hasTargetRotation_) {
            stepVelocity_ = Vec3{0.0f};
            return;
        }
        const btTransform& current = rigid_->getWorldTransform();
        const Vec3 from = ToVec3(current.getOrigin());
        const Vec3 to = hasTargetPosition_ ? targetPosition_ : from;
        const Quat rotation = hasTargetRotation_ ? targetRotation_ : ToQuat(current.getRotation());
        // Going from x = 1 to x = 1.1 in 0.02 s gives 5 m/s. dt must be greater than 0.
        stepVelocity_ = (to - from) / dt;
        // Only the world transform moves: Bullet derives the kinematic velocity from the
        // interpolation transform left behind, and the solver pushes with it.
        rigid_->setWorldTransform(MakeTransform(to, rotation));
        world_->SceneInternal().UpdateAabb(*rigid_);
        SyncTriggersInternal();
        for (PhysicsCollider* t : triggers_) {
            if (t->objectInWorld_) world_->SceneInternal().UpdateAabb(*t->ObjectInternal());
        }
        hasTargetPosition_ = hasTargetRotation_ = false;
        return;
    }
    Vec3 v = ToVec3(rigid_->getLinearVelocity());
    if (useGravity_) v += world_->Gravity() * dt;
    // Accelerations scale with dt, velocity changes do not. Drag then divides the sum, so this
    // step's gravity and impulses are damped too: 10 m/s with drag 0.5 and dt 0.02 becomes 10 /
    // 1.01 = 9.90.
    v += pendingAcceleration_ * dt + pendingVelocityChange_;
    v /= 1.0f + drag_ * dt;
    Vec3 w = ToVec3(rigid_->getAngularVelocity());
    w += pendingAngularAcceleration_ * dt + pendingAngularVelocityChange_;
    w /= 1.0f + angularDrag_ * dt;
    if (const BodyConstraints c = constraints_; c != BodyConstraints::None) {
        v = Mask(v, HasFlags(c, BodyConstraints::FreezePositionX), HasFlags(c, BodyConstraints::FreezePositionY),
                 HasFlags(c, BodyConstraints::FreezePositionZ));
        w = Mask(w, HasFlags(c, BodyConstraints::FreezeRotationX), HasFlags(c, BodyConstraints::FreezeRotationY),
                 HasFlags(c, BodyConstraints::FreezeRotationZ));
    }
    rigid_->setLinearVelocity(ToBt(v));
    rigid_->setAngularVelocity(ToBt(w));
    // Recorded before the solver changes the velocity at contacts.
    stepVelocity_ = v;
    // The queue lasts one step; a steady push needs a new AddForce before each one.
    pendingAcceleration_ = pendingVelocityChange_ = Vec3{0.0f};
    pendingAngularAcceleration_ = pendingAngularVelocityChange_ = Vec3{0.0f};
}

bool PhysicsBody::PostStepInternal() {
    if (motion_ == MotionType::Dynamic) {
        if ((constraints_ & BodyConstraints::FreezePosition) != BodyConstraints::None) {
            // The linear factor keeps the solver off frozen axes; this removes any residue
            // so that a frozen height stays exact over a whole match.
            btTransform& t = rigid_->getWorldTransform();
            btVector3 origin = t.getOrigin();
            const BodyConstraints axes[3] = {BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                                             BodyConstraints::FreezePositionZ};
            bool changed = false;
            for (int i = 0; i < 3; ++i) {
                if (HasFlags(constraints_, axes[i]) && origin[i] != frozenPosition_[i]) {
                    origin[i] = frozenPosition_[i];
                    changed = true;
                }
            }
            if (changed) {
                t.setOrigin(origin);
                // Keeps the interpolation transform equal to the corrected one, so the residue
                // does not survive there.
                rigid_->setInterpolationWorldTransform(t);
            }
        }
        // Attached triggers follow a dynamic body only after the solver has moved it; for a
        // kinematic body PreStepInternal has already done this.
        SyncTriggersInternal();
    }
    // Tests the origin alone, not the extent of the shape. Parking itself is done by ParkInternal,
    // not here.
    return world_->Bounds().Contains(Position());
}

} // namespace Engine
