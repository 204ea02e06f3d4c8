#pragma once
// A rigid body of the physics world: mass, drag, velocities, forces, kinematic targets and
// axis freezes. Its solid colliders make up its shape; its trigger colliders ride along.
#include "engine/physics/PhysicsObjectEntry.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace Engine {

class PhysicsWorld;
class PhysicsCollider;

/// Everything a body starts with. Colliders are added afterwards (ColliderSettings::body).
struct BodyCreationSettings {
    MotionType motionType = MotionType::Dynamic;
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    Vec3 velocity{0.0f};        ///< m/s, dynamic bodies only
    Vec3 angularVelocity{0.0f}; ///< rad/s, dynamic bodies only
    float mass = 1.0f;          ///< kg, > 0; used while the body is dynamic
    float drag = 0.0f;          ///< linear drag, 1/s (see PhysicsBody::Drag)
    float angularDrag = 0.05f;  ///< angular drag, 1/s
    bool useGravity = true;
    BodyConstraints constraints = BodyConstraints::None;
    void* user = nullptr;        ///< opaque, for the owner (the Rigidbody component)
    std::uint64_t userIndex = 0; ///< opaque, for the owner
};

/// A rigid body. Owned by its PhysicsWorld; hold its BodyId and resolve it with
/// PhysicsWorld::Body, which returns null once the body is destroyed.
///
/// Integration of a dynamic body, once per step of length dt, before contacts are solved:
///   v <- (v + g*dt [if gravity] + pending force terms) / (1 + drag*dt)
///   w <- (w + pending torque terms) / (1 + angularDrag*dt)
/// then frozen axes are zeroed. The damping is the rational form v/(1 + drag*dt), which for
/// small drag*dt matches v*exp(-drag*dt). Bullet's own damping and gravity are not used.
/// The centre of mass is the body's origin; the inertia comes from the solid colliders
/// (uniform density). Bodies never sleep.
class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    BodyId Id() const { return id_; }
    PhysicsWorld& World() const { return *world_; }

    void* User() const { return user_; }
    void User(void* user) { user_ = user; }
    std::uint64_t UserIndex() const { return userIndex_; }
    void UserIndex(std::uint64_t index) { userIndex_ = index; }

    MotionType Motion() const { return motion_; }
    /// Switches between static, kinematic and dynamic; velocities are zeroed when the body
    /// stops being dynamic.
    void Motion(MotionType motion);
    bool IsKinematic() const { return motion_ == MotionType::Kinematic; }

    float Mass() const { return mass_; }
    /// Mass in kg (> 0). The inertia is rescaled with it.
    void Mass(float mass);
    /// Linear drag in 1/s: each step v <- v / (1 + drag*dt). 0 means none.
    float Drag() const { return drag_; }
    void Drag(float drag);
    /// Angular drag in 1/s, the same formula on the angular velocity.
    float AngularDrag() const { return angularDrag_; }
    void AngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void UseGravity(bool use) { useGravity_ = use; }

    BodyConstraints Constraints() const { return constraints_; }
    /// Sets the axis freezes. A newly frozen position axis holds the coordinate the body has
    /// now; velocity components along frozen axes are zeroed at once.
    void Constraints(BodyConstraints constraints);

    /// World position of the body's origin.
    Vec3 Position() const;
    /// Teleports the body (no sweep, no push). Also brings a parked body back into the
    /// simulation when the new position is inside the world bounds.
    void Position(Vec3 position);
    Quat Rotation() const;
    /// Teleports the body's rotation.
    void Rotation(Quat rotation);

    /// Linear velocity in m/s. For a kinematic body, the motion of its last step.
    Vec3 Velocity() const;
    /// Sets the linear velocity at once (dynamic bodies; ignored otherwise).
    void Velocity(Vec3 velocity);
    /// Angular velocity in rad/s, world axes. Bullet caps |w| at (pi/2)/dt per step.
    Vec3 AngularVelocity() const;
    void AngularVelocity(Vec3 velocity);

    /// Queues a force for the next step (see ForceMode for its effect). Dynamic bodies only;
    /// frozen axes take no part.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Queues a torque, world axes, for the next step; the mass is replaced by the inertia.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// AddForce plus the torque (point - Position()) x force, in the same mode.
    void AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies: moves the body to `position` during the next step, with the
    /// velocity that takes it there, so that it pushes the dynamic bodies in its way. Other
    /// bodies are teleported at once.
    void MovePosition(Vec3 position);
    /// Kinematic bodies: turns the body to `rotation` during the next step.
    void MoveRotation(Quat rotation);

    /// Every collider attached to the body, enabled or not, solid or trigger.
    std::span<PhysicsCollider* const> Colliders() const { return colliders_; }
    /// True while the body is parked after leaving the world bounds.
    bool IsParked() const { return parked_; }

    // Engine-internal (PhysicsWorld and the physics files only).
    btRigidBody* RigidBodyInternal() const { return rigid_.get(); }
    /// The collider of compound child `index`, or null.
    PhysicsCollider* ChildColliderInternal(int index) const;
    /// Velocity the body had going into the last step's solver.
    Vec3 StepVelocityInternal() const { return stepVelocity_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;

    PhysicsBody(PhysicsWorld& world, BodyId id, const BodyCreationSettings& settings);

    void AttachInternal(PhysicsCollider& collider);
    void DetachInternal(PhysicsCollider& collider);
    /// Sorts the attached colliders into solid parts and riding triggers.
    void CollectCollidersInternal();
    /// Rebuilds the Bullet shape from the enabled solid colliders and re-inserts the body.
    void RebuildShapeInternal();
    /// A solid collider changed size in place: refresh bounds and inertia only.
    void RefreshChildInternal(PhysicsCollider& collider);
    void UpdateMassPropertiesInternal();
    void ApplyFactorsInternal();
    void AddToWorldInternal();
    void RemoveFromWorldInternal();
    void TeleportInternal(Vec3 position, Quat rotation);
    /// Integrates queued forces, gravity and drag (dynamic) or applies the target
    /// (kinematic). Called by the world before each step.
    void PreStepInternal(float dt);
    /// Holds frozen axes and moves attached triggers. Returns false when the body left the
    /// world bounds and was parked.
    bool PostStepInternal();
    void SyncTriggersInternal();
    void ParkInternal();

    PhysicsWorld* world_;
    BodyId id_;
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<PhysicsCollider*> colliders_;
    std::vector<PhysicsCollider*> solid_;    ///< compound child order
    std::vector<PhysicsCollider*> triggers_; ///< enabled triggers with their own objects
    PhysicsDetail::ObjectEntry entry_;

    MotionType motion_;
    float mass_;
    float drag_;
    float angularDrag_;
    bool useGravity_;
    BodyConstraints constraints_;
    Vec3 frozenPosition_{0.0f};
    Vec3 inertiaPerKg_{1.0f};
    Vec3 pendingAcceleration_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    Vec3 pendingAngularAcceleration_{0.0f};
    Vec3 pendingAngularVelocityChange_{0.0f};
    Vec3 stepVelocity_{0.0f};
    Vec3 targetPosition_{0.0f};
    Quat targetRotation_ = kIdentity;
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    bool inWorld_ = false;
    bool parked_ = false;
    void* user_;
    std::uint64_t userIndex_;
};

} // namespace Engine
