#pragma once
// What a component hears of a contact: the other side and the contact points, seen
// from the receiving body (normals point from the other body toward the receiver).
#include "engine/physics/PhysicsTypes.h"

#include <array>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;     ///< the other collider
    Rigidbody* rigidbody = nullptr;   ///< the other collider's attached body, if any
    Collider* thisCollider = nullptr; ///< the receiver's collider
    Vec3 relativeVelocity{0.0f};      ///< other velocity minus the receiver's, before the step
    int contactCount = 0;
    std::array<ContactPoint, kMaxContactPoints> contacts{};

    /// First contact point and its normal (from the other toward the receiver).
    Vec3 Point() const { return contactCount > 0 ? contacts[0].point : Vec3{0.0f}; }
    Vec3 Normal() const { return contactCount > 0 ? contacts[0].normal : Vec3{0.0f}; }
    SceneObject* gameObject() const;
};

} // namespace Engine
