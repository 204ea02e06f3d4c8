#pragma once
// Queries against the current physics system, by layer mask.
#include "engine/physics/PhysicsTypes.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    /// True if a collider on `mask` overlaps the sphere.
    static bool CheckSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);
    /// The colliders on `mask` that overlap the sphere.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    /// Closest hit within `maxDistance` along `direction`.
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             LayerMask mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// Layer index by name, -1 when unknown.
    static int NameToLayer(std::string_view name);
    /// Mask of the named layers (unknown names are logged and left out).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
