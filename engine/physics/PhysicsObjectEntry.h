#pragma once
// What the physics layer hangs on every Bullet collision object it creates (its user
// pointer): who owns the object and which layers it carries. Internal to engine/physics.
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsBody;
class PhysicsCollider;

namespace PhysicsDetail {

struct ObjectEntry {
    PhysicsBody* body = nullptr;       ///< owning or attached body; null for a lone collider
    PhysicsCollider* single = nullptr; ///< the object's only collider; null for a compound
    LayerMask layers = 0;              ///< union of the layers of its colliders
    LayerMask collidesWith = 0;        ///< union of those layers' collision masks
    bool trigger = false;              ///< a trigger collider's own object
    bool moving = false;               ///< follows a kinematic or dynamic body
};

} // namespace PhysicsDetail
} // namespace Engine
