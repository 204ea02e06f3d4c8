#pragma once
// Small value types shared by the physics world, its bodies, colliders, events and queries.
// Nothing here knows Bullet: game code and the component wrappers see only these.
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace Engine {

/// Bit set of physics layers: bit i is layer i.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// Mask holding only `layer` (0..31).
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

/// Handle of a rigid body: a generational slot of the world's bodies (engine/core/Slots.h,
/// the engine's one handle scheme). Reads as absent (PhysicsWorld::Body returns null) once
/// the body is destroyed, even if its slot has been reused.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; ///< 0 means "no body"
    bool IsValid() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

/// Handle of a collider, with the same absent-once-destroyed promise as BodyId.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; ///< 0 means "no collider"
    bool IsValid() const { return generation != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

/// How a body moves. Static bodies never move by simulation (teleports only); kinematic
/// bodies follow MovePosition/MoveRotation targets and push dynamic bodies; dynamic bodies
/// are driven by gravity, forces and contacts.
enum class MotionType : std::uint8_t { Static, Kinematic, Dynamic };

/// How AddForce/AddTorque turn their vector into a change of velocity at the next step,
/// for a body of mass m and a step of length dt (torques use the inverse inertia tensor in
/// place of 1/m):
///   Force          dv = F / m * dt
///   Acceleration   dv = a * dt
///   Impulse        dv = J / m
///   VelocityChange dv = v
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// Per-axis freezes of a dynamic body, in world axes. A frozen position axis keeps its
/// coordinate exactly under every force and contact; a frozen rotation axis gets no
/// angular velocity about it.
enum class BodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// True when every flag of `flags` is set in `value`.
constexpr bool HasFlags(BodyConstraints value, BodyConstraints flags) { return (value & flags) == flags; }

enum class ShapeType : std::uint8_t { Sphere, Box, TriangleMesh };

/// Whether a query sees trigger colliders.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

/// Axis-aligned box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

/// What a query looks at: colliders whose layer is in `mask`, triggers or not, skipping the
/// caster (every collider of `ignoreBody`, and `ignoreCollider`).
struct QueryFilter {
    LayerMask mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    BodyId ignoreBody{};
    ColliderId ignoreCollider{};
    friend bool operator==(const QueryFilter&, const QueryFilter&) = default;
};

/// Closest hit of a ray cast.
struct RayHit {
    ColliderId collider{};
    BodyId body{}; ///< attached body of the collider, if any
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< unit surface normal facing the ray's origin
    float distance = 0.0f;
};

/// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    Vec3 point{0.0f};        ///< midway between the two surfaces
    Vec3 normal{0.0f};       ///< unit, from the other collider toward the receiver
    float separation = 0.0f; ///< negative while the surfaces overlap
};

inline constexpr int kMaxContactPoints = 4;

enum class ContactEventType : std::uint8_t { Begin, End };

/// A contact between two solid colliders began or ended. Every contact is reported once to
/// each side: `collider` is the receiver, `otherCollider` the one it touches.
struct ContactEvent {
    ContactEventType type = ContactEventType::Begin;
    ColliderId collider{};
    ColliderId otherCollider{};
    BodyId body{};      ///< attached body of the receiver, if any
    BodyId otherBody{}; ///< attached body of the other collider, if any
    /// Velocity of the other body minus the receiver's, both taken before the step that
    /// resolved the contact (zero for End). dot(relativeVelocity, Normal()) > 0 while the
    /// two approach.
    Vec3 relativeVelocity{0.0f};
    int pointCount = 0; ///< 1..4 for Begin, 0 for End
    std::array<ContactPoint, kMaxContactPoints> points{};

    /// Normal of the first contact point: from the other collider toward the receiver.
    Vec3 Normal() const { return pointCount > 0 ? points[0].normal : Vec3{0.0f}; }
    /// First contact point (the zero vector for End).
    Vec3 Point() const { return pointCount > 0 ? points[0].point : Vec3{0.0f}; }
};

enum class TriggerEventType : std::uint8_t { Enter, Stay, Exit };

/// A collider entered, stayed in or left a trigger. Reported to both sides: `collider` is
/// the receiver (the trigger or the collider in it), `otherCollider` the other one.
struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    ColliderId collider{};
    ColliderId otherCollider{};
    BodyId body{};
    BodyId otherBody{};
};

/// A body's position left the world bounds during a step; the body is parked (taken out
/// of the simulation, velocities zeroed) until it is teleported back inside.
struct BoundsEvent {
    BodyId body{};
    Vec3 position{0.0f};
};

} // namespace Engine
