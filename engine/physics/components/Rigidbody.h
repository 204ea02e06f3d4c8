#pragma once
// The rigid body of a scene object. Its body is made when it wakes, from the object's
// pose; colliders on the object and its children make up its shape. The simulation
// writes the pose back into the transform after each step, and a pose written by game
// code between steps is taken as a teleport.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsBody;
class PhysicsSystem;

class Rigidbody : public Component {
public:
    // Settings read when the body is made (and kept in step afterwards by the setters).
    float mass = 1.0f;
    float drag = 0.0f; ///< linear drag, 1/s: each step v <- v / (1 + drag*dt)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    BodyConstraints constraints = BodyConstraints::None;

    float Mass() const;
    void Mass(float value);
    float Drag() const;
    void Drag(float value);
    bool UseGravity() const;
    void UseGravity(bool value);
    bool IsKinematic() const;
    void IsKinematic(bool value);
    BodyConstraints Constraints() const;
    void Constraints(BodyConstraints value);

    /// World position and rotation of the body.
    Vec3 Position() const;
    void Position(Vec3 p);
    /// Counts the poses set through Position and Rotation (teleports) by anybody, so that
    /// a cache of positions can tell it is out of date within a frame.
    static std::uint64_t PosesSetInternal() { return posesSet_; }
    Quat Rotation() const;
    void Rotation(Quat q);
    Vec3 Velocity() const;
    void Velocity(Vec3 v);
    Vec3 AngularVelocity() const;
    void AngularVelocity(Vec3 w);

    /// Queued for the next physics step; see ForceMode for the effect on velocity.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Kinematic bodies: reach this pose during the next step, pushing what is in the way.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    /// The body of the physics world (made on first need; null without a physics system).
    PhysicsBody* BodyInternal() const;
    PhysicsBody* EnsureBodyInternal();
    /// Called by the physics system after each step: writes the pose into the transform.
    void WriteBackInternal();
    /// Called before each step: a transform moved by game code teleports the body.
    void SyncFromTransformInternal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BodyId bodyId_{};
    std::uint64_t writtenVersion_ = 0;
    static inline std::uint64_t posesSet_ = 0;
};

} // namespace Engine
