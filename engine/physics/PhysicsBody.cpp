/*
 * Drives one Bullet rigid body from the layer's own settings and collider lists. Forces gather in
 * pending sums that PreStepInternal, together with gravity and drag, turns into velocities and
 * clears; after the solver has moved the body, PostStepInternal restores frozen axes, brings the
 * triggers along and reports whether the body is still within the world bounds. Changes of shape
 * or motion type take the body out of the Bullet world, rebuild it and put it back. A parked body
 * stays out until a teleport lands within the bounds.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Keeps the division by mass in AddForce finite, and keeps a dynamic body away from mass 0, which
// Bullet treats as immovable.
constexpr float kMinimumMass = 1e-4f;
// Inertia per kg of a body without solid colliders: a ball of radius 0.5.
constexpr float kPlaceholderInertiaPerKg = 0.1f;

// A quaternion and its negative are the same rotation, so w may be 1 or -1. The origin test uses
// the squared length: 1e-12 stands for a distance of 1e-6.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

float Volume(const PhysicsCollider& c) {
    switch (c.Shape()) {
    case ShapeType::Sphere: return 4.0f / 3.0f * std::numbers::pi_v<float> * c.Radius() * c.Radius() * c.Radius();
    case ShapeType::Box: return 8.0f * c.HalfExtents().x * c.HalfExtents().y * c.HalfExtents().z;
    case ShapeType::TriangleMesh: return 0.0f; // a surface has no volume to give it mass
    }
    return 0.0f;
}

// Principal inertia per kg of the shape about its own centre.
Vec3 ShapeInertiaPerKg(const PhysicsCollider& c) {
    // A solid ball has 2/5 r² per kg: radius 0.5 gives 0.1, the same figure as the placeholder.
    if (c.Shape() == ShapeType::Sphere) return Vec3{0.4f * c.Radius() * c.Radius()};
    // Written with half extents, the usual (height² + depth²) / 12 becomes a division by 3: a cube
    // with half extents of 0.5 gives 0.5 / 3, about 0.167 on each axis.
    const Vec3 h = c.HalfExtents();
    return Vec3{(h.y * h.y + h.z * h.z) / 3.0f, (h.x * h.x + h.z * h.z) / 3.0f,
                (h.x * h.x + h.y * h.y) / 3.0f};
}

// A true flag zeroes its axis, so callers pass what is frozen, not what is free.
Vec3 Mask(Vec3 v, bool x, bool y, bool z) {
    return Vec3{x ? 0.0f : v.x, y ? 0.0f : v.y, z ? 0.0f : v.z};
}

} // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, BodyId id, const BodyCreationSettings& settings)
    : m_world(&world),
      m_id(id),
      m_motion(settings.motionType),
      m_mass(std::max(settings.mass, kMinimumMass)),
      m_drag(std::max(settings.drag, 0.0f)),
      m_angularDrag(std::max(settings.angularDrag, 0.0f)),
      m_useGravity(settings.useGravity),
      m_constraints(settings.constraints),
      m_frozenPosition(settings.position),
      m_user(settings.user),
      m_userIndex(settings.userIndex) {
    // The assert works only in builds that keep asserts; elsewhere the clamp above turns a zero or
    // negative mass into 1e-4.
    assert(settings.mass > 0.0f && "a body needs a positive mass");
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &world.SceneInternal().placeholder,
                                                  btVector3(0, 0, 0));
    // PreStepInternal applies the drag, so Bullet's own damping stays at zero or the body would be
    // slowed twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_startWorldTransform = MakeTransform(settings.position, glm::normalize(settings.rotation));
    m_rigid = std::make_unique<btRigidBody>(info);
    // EntryOf reads this pointer back in the layer filter and the contact pass. The entry is a
    // member, so Bullet holds an address inside this object.
    m_rigid->setUserPointer(&m_entry);
    m_rigid->setUserIndex(-1);
    // No world gravity (integrated here) and no gyroscopic terms: torques then change the
    // angular velocity exactly as documented.
    m_rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
    m_rigid->setGravity(btVector3(0, 0, 0));
    m_entry.body = this;
    UpdateMassPropertiesInternal();
    if (m_motion == MotionType::Dynamic) {
        // The setters also drop the components along frozen axes, which writing to the rigid body
        // directly would not do.
        Velocity(settings.velocity);
        AngularVelocity(settings.angularVelocity);
    }
}

// The Bullet world holds a raw pointer to the rigid body, so the body has to leave before its
// members are destroyed.
PhysicsBody::~PhysicsBody() { RemoveFromWorldInternal(); }

// A single collider has no child index, so the index is ignored then. Compound children are added
// in the order of m_solid, which makes Bullet's child index valid here; an index out of range
// falls back to the first solid collider, and a body without any gives null.
PhysicsCollider* PhysicsBody::ChildColliderInternal(int index) const {
    if (m_entry.single) return m_entry.single;
    if (index >= 0 && static_cast<std::size_t>(index) < m_solid.size()) return m_solid[static_cast<std::size_t>(index)];
    return m_solid.empty() ? nullptr : m_solid.front();
}

// ---------------------------------------------------------------------------------------
// Properties

void PhysicsBody::Motion(MotionType motion) {
    if (motion == m_motion) return;
    const bool wasInWorld = m_inWorld;
    // Bullet sorts bodies into static and non-static when they are added, so the type may change
    // only while the body is out of the world.
    RemoveFromWorldInternal();
    m_motion = motion;
    if (motion != MotionType::Dynamic) {
        // Set directly because the Velocity setters ignore a body that is not dynamic, and
        // m_motion has already changed.
        m_rigid->setLinearVelocity(btVector3(0, 0, 0));
        m_rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    m_pendingAcceleration = m_pendingVelocityChange = Vec3{0.0f};
    m_pendingAngularAcceleration = m_pendingAngularVelocityChange = Vec3{0.0f};
    m_hasTargetPosition = m_hasTargetRotation = false;
    m_frozenPosition = Position();
    UpdateMassPropertiesInternal();
    if (wasInWorld) AddToWorldInternal();
}

void PhysicsBody::Mass(float mass) {
    assert(mass > 0.0f && "a body needs a positive mass");
    // Forces already queued were divided by the old mass and are not rescaled.
    m_mass = std::max(mass, kMinimumMass);
    UpdateMassPropertiesInternal();
}

void PhysicsBody::Drag(float drag) { m_drag = std::max(drag, 0.0f); }

void PhysicsBody::AngularDrag(float drag) { m_angularDrag = std::max(drag, 0.0f); }

void PhysicsBody::Constraints(BodyConstraints constraints) {
    m_constraints = constraints;
    // PostStepInternal pulls frozen axes back to this point, so an older one would make the body
    // jump.
    m_frozenPosition = Position();
    ApplyFactorsInternal();
    // Passing the velocities through their own setters applies the new masks, which stops motion
    // along axes frozen just now.
    Velocity(Velocity());
    AngularVelocity(AngularVelocity());
}

Vec3 PhysicsBody::Position() const { return ToVec3(m_rigid->getWorldTransform().getOrigin()); }

Quat PhysicsBody::Rotation() const { return ToQuat(m_rigid->getWorldTransform().getRotation()); }

void PhysicsBody::Position(Vec3 position) { TeleportInternal(position, Rotation()); }

void PhysicsBody::Rotation(Quat rotation) { TeleportInternal(Position(), glm::normalize(rotation)); }

Vec3 PhysicsBody::Velocity() const { return ToVec3(m_rigid->getLinearVelocity()); }

Vec3 PhysicsBody::AngularVelocity() const { return ToVec3(m_rigid->getAngularVelocity()); }

void PhysicsBody::Velocity(Vec3 velocity) {
    if (m_motion != MotionType::Dynamic) return;
    const BodyConstraints c = m_constraints;
    velocity = Mask(velocity, HasFlags(c, BodyConstraints::FreezePositionX),
                    HasFlags(c, BodyConstraints::FreezePositionY), HasFlags(c, BodyConstraints::FreezePositionZ));
    m_rigid->setLinearVelocity(ToBt(velocity));
}

void PhysicsBody::AngularVelocity(Vec3 velocity) {
    if (m_motion != MotionType::Dynamic) return;
    const BodyConstraints c = m_constraints;
    velocity = Mask(velocity, HasFlags(c, BodyConstraints::FreezeRotationX),
                    HasFlags(c, BodyConstraints::FreezeRotationY), HasFlags(c, BodyConstraints::FreezeRotationZ));
    m_rigid->setAngularVelocity(ToBt(velocity));
}

// ---------------------------------------------------------------------------------------
// Forces and targets

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (m_motion != MotionType::Dynamic) return;
    switch (mode) {
    // A Force of 10 on a mass of 2 queues an acceleration of 5, which a step of 0.02 turns into a
    // velocity change of 0.1; an Impulse of 10 changes the velocity by the full 5.
    case ForceMode::Force: m_pendingAcceleration += force / m_mass; break;
    case ForceMode::Acceleration: m_pendingAcceleration += force; break;
    case ForceMode::Impulse: m_pendingVelocityChange += force / m_mass; break;
    case ForceMode::VelocityChange: m_pendingVelocityChange += force; break;
    }
}

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (m_motion != MotionType::Dynamic) return;
    // The tensor is read now, so a torque queued here uses the orientation at the time of the
    // call, not that of the step.
    const btMatrix3x3& inverseInertia = m_rigid->getInvInertiaTensorWorld();
    switch (mode) {
    case ForceMode::Force: m_pendingAngularAcceleration += ToVec3(inverseInertia * ToBt(torque)); break;
    case ForceMode::Acceleration: m_pendingAngularAcceleration += torque; break;
    case ForceMode::Impulse: m_pendingAngularVelocityChange += ToVec3(inverseInertia * ToBt(torque)); break;
    case ForceMode::VelocityChange: m_pendingAngularVelocityChange += torque; break;
    }
}

void PhysicsBody::AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    if (m_motion != MotionType::Dynamic) return;
    AddForce(force, mode);
    // The mass-free modes act as if the mass had been multiplied in: the lever turns the
    // equivalent force or impulse.
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // An Acceleration of 3 on a mass of 2 turns the body like a Force of 6. A point at the body's
    // position has no lever and adds no spin.
    const Vec3 lever = glm::cross(point - Position(), massFree ? force * m_mass : force);
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    AddTorque(lever, continuous ? ForceMode::Force : ForceMode::Impulse);
}

// Only a kinematic body waits for the next step, where the last target set wins; others teleport
// at once.
void PhysicsBody::MovePosition(Vec3 position) {
    if (m_motion != MotionType::Kinematic) {
        Position(position);
        return;
    }
    m_targetPosition = position;
    m_hasTargetPosition = true;
}

void PhysicsBody::MoveRotation(Quat rotation) {
    if (m_motion != MotionType::Kinematic) {
        Rotation(rotation);
        return;
    }
    m_targetRotation = glm::normalize(rotation);
    m_hasTargetRotation = true;
}

// ---------------------------------------------------------------------------------------
// Shape, mass and world membership

void PhysicsBody::AttachInternal(PhysicsCollider& collider) { m_colliders.push_back(&collider); }

// The rebuild comes at once so that m_solid, m_triggers and the compound keep no pointer to the
// leaving collider.
void PhysicsBody::DetachInternal(PhysicsCollider& collider) {
    std::erase(m_colliders, &collider);
    RebuildShapeInternal();
}

// Attach order is kept, which decides the child indices and which collider is the first solid one.
void PhysicsBody::CollectCollidersInternal() {
    m_solid.clear();
    m_triggers.clear();
    for (PhysicsCollider* c : m_colliders) {
        if (!c->Enabled()) continue;
        (c->IsTrigger() ? m_triggers : m_solid).push_back(c);
    }
}

void PhysicsBody::RebuildShapeInternal() {
    const bool wasInWorld = m_inWorld;
    // Must come before the lists are collected anew: removal walks the old m_triggers, and a
    // trigger that was just disabled or detached would otherwise stay in the world.
    RemoveFromWorldInternal();
    CollectCollidersInternal();
    // The old compound may still be referenced by cached pair algorithms until the body
    // has left the broadphase, so it is released only at the end.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(m_compound);
    btCollisionShape* shape = &m_world->SceneInternal().placeholder;
    m_entry.single = nullptr;
    m_entry.layers = 0;
    m_entry.collidesWith = 0;
    // A lone collider at the body's origin hands its own shape to Bullet, so a ball remains a
    // sphere for NearCallback and gets the contact slop. With an offset or a rotation it needs a
    // compound to carry its local transform.
    if (m_solid.size() == 1 && IsIdentity(m_solid.front()->LocalTransformInternal())) {
        shape = m_solid.front()->ShapeInternal();
        m_entry.single = m_solid.front();
    } else if (!m_solid.empty()) {
        // The first argument leaves out the compound's internal bounding tree, and the second
        // reserves room for the children.
        m_compound = std::make_unique<btCompoundShape>(false, static_cast<int>(m_solid.size()));
        for (PhysicsCollider* c : m_solid) m_compound->addChildShape(c->LocalTransformInternal(), c->ShapeInternal());
        shape = m_compound.get();
    }
    for (PhysicsCollider* c : m_solid) {
        m_entry.layers |= LayerBit(c->Layer());
        m_entry.collidesWith |= m_world->Layers().CollisionMask(c->Layer());
    }
    m_rigid->setCollisionShape(shape);
    // The contact pass reads the collider slot straight off the object; -1 means "look the
    // child up" (compounds) or "no collider".
    m_rigid->setUserIndex(m_entry.single ? static_cast<int>(m_entry.single->Id().index) : -1);
    // Bullet keeps one friction and one restitution per body, so the first solid collider sets
    // them for all the others.
    m_rigid->setFriction(m_solid.empty() ? 0.5f : m_solid.front()->Friction());
    m_rigid->setRestitution(m_solid.empty() ? 0.0f : m_solid.front()->Restitution());
    UpdateMassPropertiesInternal();
    if (wasInWorld) AddToWorldInternal();
}

// Updates the body in place after a collider changed, without taking it out of the world unless
// the shape has to be of another kind.
void PhysicsBody::RefreshChildInternal(PhysicsCollider& collider) {
    if (m_entry.single == &collider) {
        // A bare shape cannot express a local offset, so the body has to switch to a compound; the
        // rebuild also does the rest of the work below.
        if (!IsIdentity(collider.LocalTransformInternal())) {
            RebuildShapeInternal();
            return;
        }
    } else if (m_compound) {
        const auto it = std::find(m_solid.begin(), m_solid.end(), &collider);
        // Triggers and disabled colliders are not in m_solid and have no part in the shape or the
        // mass.
        if (it == m_solid.end()) return;
        // Also recomputes the compound's bounds after a child was resized.
        m_compound->updateChildTransform(static_cast<int>(it - m_solid.begin()),
                                         collider.LocalTransformInternal(), true);
    }
    if (!m_solid.empty()) {
        m_rigid->setFriction(m_solid.front()->Friction());
        m_rigid->setRestitution(m_solid.front()->Restitution());
    }
    UpdateMassPropertiesInternal();
    if (m_inWorld) m_world->SceneInternal().UpdateAabb(*m_rigid);
}

void PhysicsBody::UpdateMassPropertiesInternal() {
    // Uniform density over the solid colliders, each child's inertia moved to the body
    // origin (parallel axes). Bullet takes a diagonal tensor, so the rotated tensors
    // contribute their diagonal.
    float totalVolume = 0.0f;
    for (const PhysicsCollider* c : m_solid) totalVolume += Volume(*c);
    Vec3 inertia{0.0f};
    if (totalVolume > 0.0f) {
        for (const PhysicsCollider* c : m_solid) {
            // Volumes of 1 and 3 give shares of 0.25 and 0.75 of the mass.
            const float share = Volume(*c) / totalVolume;
            // A triangle mesh has no volume and stops here, before the box formula could be
            // applied to it.
            if (share <= 0.0f) continue;
            const btTransform local = c->LocalTransformInternal();
            const btMatrix3x3& r = local.getBasis();
            const Vec3 d = ShapeInertiaPerKg(*c);
            const Vec3 o = ToVec3(local.getOrigin());
            for (int i = 0; i < 3; ++i) {
                float rotated = 0.0f;
                // This is the diagonal of R * D * transpose(R). A quarter turn about z, for
                // example, swaps the x and y values.
                for (int k = 0; k < 3; ++k) rotated += r[i][k] * r[i][k] * d[k];
                // The parallel axis term is the squared distance from axis i: an offset of (0, 2,
                // 0) adds 4 for x and z and nothing for y.
                inertia[i] += share * (rotated + glm::dot(o, o) - o[i] * o[i]);
            }
        }
    }
    // Also covers a body whose solid colliders are all meshes, since their total volume is zero.
    m_inertiaPerKg = totalVolume > 0.0f ? inertia : Vec3{kPlaceholderInertiaPerKg};
    if (m_motion == MotionType::Dynamic) {
        m_rigid->setMassProps(m_mass, ToBt(m_inertiaPerKg * m_mass));
    } else {
        // Mass 0 gives an inverse mass of 0, so contacts cannot push the body.
        m_rigid->setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // setMassProps toggles Bullet's static flag by mass; the motion type decides instead.
    int flags = m_rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m_motion == MotionType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (m_motion == MotionType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    m_rigid->setCollisionFlags(flags);
    // LayerFilter skips pairs in which neither side moves; a kinematic body counts as moving.
    m_entry.moving = m_motion != MotionType::Static;
    ApplyFactorsInternal();
    // setMassProps changes only the local inertia, while AddTorque reads the world tensor, which
    // has to be computed again from it.
    m_rigid->updateInertiaTensor();
}

void PhysicsBody::ApplyFactorsInternal() {
    const auto on = [this](BodyConstraints flag) { return HasFlags(m_constraints, flag) ? 0.0f : 1.0f; };
    m_rigid->setLinearFactor(btVector3(on(BodyConstraints::FreezePositionX), on(BodyConstraints::FreezePositionY),
                                       on(BodyConstraints::FreezePositionZ)));
    m_rigid->setAngularFactor(btVector3(on(BodyConstraints::FreezeRotationX), on(BodyConstraints::FreezeRotationY),
                                        on(BodyConstraints::FreezeRotationZ)));
}

void PhysicsBody::AddToWorldInternal() {
    // The parked check keeps the body out whoever calls; only TeleportInternal clears that flag.
    if (m_inWorld || m_parked) return;
    m_world->SceneInternal().AddBody(*m_rigid);
    // The forced call is needed because Bullet's plain setter leaves DISABLE_DEACTIVATION in
    // place, so a body turned static would keep it.
    m_rigid->forceActivationState(m_entry.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_inWorld = true;
    for (PhysicsCollider* t : m_triggers) t->RefreshObjectInternal();
    m_world->BodyMovedInternal();
}

void PhysicsBody::RemoveFromWorldInternal() {
    if (!m_inWorld) return;
    for (PhysicsCollider* t : m_triggers) t->RemoveObjectInternal();
    m_world->SceneInternal().RemoveBody(*m_rigid);
    m_inWorld = false;
    m_world->BodyMovedInternal();
}

void PhysicsBody::TeleportInternal(Vec3 position, Quat rotation) {
    const btTransform t = MakeTransform(position, rotation);
    m_rigid->setWorldTransform(t);
    // Without this Bullet would see the jump as motion from the old pose and derive a velocity
    // from it.
    m_rigid->setInterpolationWorldTransform(t);
    m_rigid->updateInertiaTensor();
    m_hasTargetPosition = m_hasTargetRotation = false;
    // A teleport moves the frozen point too, or the next PostStepInternal would pull the body back
    // along its frozen axes.
    m_frozenPosition = position;
    if (m_parked && m_world->Bounds().Contains(position)) {
        // Cleared first, because AddToWorldInternal refuses a parked body.
        m_parked = false;
        AddToWorldInternal();
    } else if (m_inWorld) {
        m_world->SceneInternal().UpdateAabb(*m_rigid);
    }
    // Triggers are collision objects of their own, so they must take the new pose before their
    // bounds are refreshed below.
    SyncTriggersInternal();
    for (PhysicsCollider* t2 : m_triggers) {
        if (t2->m_objectInWorld) m_world->SceneInternal().UpdateAabb(*t2->ObjectInternal());
    }
}

void PhysicsBody::SyncTriggersInternal() {
    for (PhysicsCollider* t : m_triggers) {
        if (t->ObjectInternal()) t->FollowBodyInternal();
    }
}

void PhysicsBody::ParkInternal() {
    RemoveFromWorldInternal();
    m_parked = true;
    m_rigid->setLinearVelocity(btVector3(0, 0, 0));
    m_rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Otherwise forces queued before parking would act on the body once it returns.
    m_pendingAcceleration = m_pendingVelocityChange = Vec3{0.0f};
    m_pendingAngularAcceleration = m_pendingAngularVelocityChange = Vec3{0.0f};
}

// ---------------------------------------------------------------------------------------
// Step

void PhysicsBody::PreStepInternal(float dt) {
    if (m_motion == MotionType::Kinematic) {
        // Without a target the body stands still, and a step velocity left from an earlier move
        // would be wrong.
        if (!m_hasTargetPosition && !m_hasTargetRotation) {
            m_stepVelocity = Vec3{0.0f};
            return;
        }
        const btTransform& current = m_rigid->getWorldTransform();
        const Vec3 from = ToVec3(current.getOrigin());
        const Vec3 to = m_hasTargetPosition ? m_targetPosition : from;
        const Quat rotation = m_hasTargetRotation ? m_targetRotation : ToQuat(current.getRotation());
        // A move of 0.1 in a step of 0.02 gives 5, so dt must not be zero.
        m_stepVelocity = (to - from) / dt;
        // Only the world transform moves: Bullet derives the kinematic velocity from the
        // interpolation transform left behind, and the solver pushes with it.
        m_rigid->setWorldTransform(MakeTransform(to, rotation));
        m_world->SceneInternal().UpdateAabb(*m_rigid);
        SyncTriggersInternal();
        for (PhysicsCollider* t : m_triggers) {
            if (t->m_objectInWorld) m_world->SceneInternal().UpdateAabb(*t->ObjectInternal());
        }
        // A target lasts for one step; the owner sets a new one to keep the body moving.
        m_hasTargetPosition = m_hasTargetRotation = false;
        return;
    }
    Vec3 v = ToVec3(m_rigid->getLinearVelocity());
    if (m_useGravity) v += m_world->Gravity() * dt;
    v += m_pendingAcceleration * dt + m_pendingVelocityChange;
    // Dividing, rather than subtracting a part, can never reverse the velocity, however large the
    // drag. A speed of 10 with drag 1 and a step of 0.02 becomes 10 / 1.02, about 9.8.
    v /= 1.0f + m_drag * dt;
    Vec3 w = ToVec3(m_rigid->getAngularVelocity());
    w += m_pendingAngularAcceleration * dt + m_pendingAngularVelocityChange;
    w /= 1.0f + m_angularDrag * dt;
    // Comes after the sums because gravity and queued forces may point along frozen axes.
    if (const BodyConstraints c = m_constraints; c != BodyConstraints::None) {
        v = Mask(v, HasFlags(c, BodyConstraints::FreezePositionX), HasFlags(c, BodyConstraints::FreezePositionY),
                 HasFlags(c, BodyConstraints::FreezePositionZ));
        w = Mask(w, HasFlags(c, BodyConstraints::FreezeRotationX), HasFlags(c, BodyConstraints::FreezeRotationY),
                 HasFlags(c, BodyConstraints::FreezeRotationZ));
    }
    m_rigid->setLinearVelocity(ToBt(v));
    m_rigid->setAngularVelocity(ToBt(w));
    // Recorded before the solver runs, so it does not contain the effect of this step's contacts.
    m_stepVelocity = v;
    m_pendingAcceleration = m_pendingVelocityChange = Vec3{0.0f};
    m_pendingAngularAcceleration = m_pendingAngularVelocityChange = Vec3{0.0f};
}

bool PhysicsBody::PostStepInternal() {
    if (m_motion == MotionType::Dynamic) {
        // True when at least one position axis is frozen; the loop then looks at each axis by
        // itself.
        if ((m_constraints & BodyConstraints::FreezePosition) != BodyConstraints::None) {
            // The linear factor keeps the solver off frozen axes; this removes any residue
            // so that a frozen height stays exact over a whole match.
            btTransform& t = m_rigid->getWorldTransform();
            btVector3 origin = t.getOrigin();
            const BodyConstraints axes[3] = {BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                                             BodyConstraints::FreezePositionZ};
            bool changed = false;
            for (int i = 0; i < 3; ++i) {
                if (HasFlags(m_constraints, axes[i]) && origin[i] != m_frozenPosition[i]) {
                    origin[i] = m_frozenPosition[i];
                    changed = true;
                }
            }
            if (changed) {
                t.setOrigin(origin);
                // Kept equal to the corrected pose so that the two transforms do not drift apart.
                m_rigid->setInterpolationWorldTransform(t);
            }
        }
        // Runs after the correction so that the triggers follow the final pose.
        SyncTriggersInternal();
    }
    // False means that the body has left the bounds; nothing is parked here, the caller has to act
    // on the result.
    return m_world->Bounds().Contains(Position());
}

} // namespace Engine
