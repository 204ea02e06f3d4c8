/*
 * Pulls a position onto the wall of an upright cylinder, then lifts it to the floor height if one
 * is set.
 */
#include "engine/camera/CameraConfiner.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec3 CameraConfiner::Confine(Vec3 position) const {
    const float reach = std::max(0.0f, radius);
    const Vec2 across{position.x - centre.x, position.z - centre.z};
    const float distance = glm::length(across);
    if (distance > reach) {
        // Reach 10 and across (30, 40): distance 50, scale 0.2, result (6, 8).
        const Vec2 onWall = across * (reach / distance);
        position.x = centre.x + onWall.x;
        position.z = centre.z + onWall.y;
    }
    if (minHeight && position.y < *minHeight) position.y = *minHeight;
    return position;
}

} // namespace Engine
