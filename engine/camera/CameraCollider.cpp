/*
 * Swings the camera up a vertical arc about the target: Resolve steps through candidates and has
 * Blocked cast one ray to each, taking the first clear one, or the last tried when none is.
 */
#include "engine/camera/CameraCollider.h"

#include "engine/core/FloatMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/components/Physics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Transform* CameraCollider::Target() const { return targetObject_ ? target_ : nullptr; }

void CameraCollider::Target(Transform* target) {
    target_ = target;
    targetObject_ = target ? Ref<SceneObject>(target->gameObject()) : Ref<SceneObject>();
}

bool CameraCollider::Blocked(Vec3 from, Vec3 to) const {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Points closer than 1e-4 count as clear, which also keeps the division below away from a zero
    // length.
    if (layers == 0 || length < 1e-4f) return false;
    return Physics::Raycast(from, d / length, length, static_cast<LayerMask>(layers), QueryTriggers::Ignore)
        .has_value();
}

Vec3 CameraCollider::Resolve(Vec3 camera, Vec3 target) const {
    const Vec3 eye = target + kUp * targetLift;
    if (!Blocked(eye, camera)) return camera;
    const Vec3 offset = camera - target;
    const float distance = glm::length(offset);
    Vec3 across{offset.x, 0.0f, offset.z};
    const float flat = glm::length(across);
    // Straight above or below the target there is no heading to keep, so the position stays.
    if (distance < 1e-4f || flat < 1e-4f) return camera;
    across /= flat;
    float elevation = glm::degrees(Asin(std::clamp(offset.y / distance, -1.0f, 1.0f)));
    // The half-degree minimum lets the loop end even when stepDegrees is 0 or negative.
    const float step = std::max(0.5f, stepDegrees);
    Vec3 candidate = camera;
    while (elevation < highestDegrees) {
        // From 70 with a step of 5 and a limit of 82, this tries 75, 80, then 82.
        elevation = std::min(highestDegrees, elevation + step);
        const float e = glm::radians(elevation);
        candidate = target + (across * Cos(e) + kUp * Sin(e)) * distance;
        if (!Blocked(eye, candidate)) break;
    }
    return candidate;
}

} // namespace Engine
