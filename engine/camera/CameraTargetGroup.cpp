/*
 * Reduces a set of weighted transforms to one centre, one radius and one average rotation. Centre
 * is the base: BoundingRadius measures from it and Refresh moves the group's transform to it. The
 * three loops share one filter, present and of positive weight, which must stay the same so that
 * they count the same members.
 */
#include "engine/camera/CameraTargetGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

void CameraTargetGroup::AddMember(Transform& target, float weight, float radius) {
    members_.push_back(Member{&target, weight, radius, Ref<SceneObject>(&target.gameObject())});
}

void CameraTargetGroup::RemoveMember(const Transform& target) {
    // A target added twice loses both entries.
    std::erase_if(members_, [&](const Member& m) { return m.target == &target; });
}

Vec3 CameraTargetGroup::Centre() const {
    Vec3 sum{0.0f};
    float total = 0.0f;
    for (const Member& m : members_) {
        if (!m.IsPresent() || m.weight <= 0.0f) continue;
        sum += m.target->Position() * m.weight;
        total += m.weight;
    }
    // Weights 1 and 3 at x = 0 and x = 8 give 24 / 4 = 6.
    return total > 0.0f ? sum / total : transform().Position();
}

float CameraTargetGroup::BoundingRadius() const {
    const Vec3 centre = Centre();
    float radius = 0.0f;
    for (const Member& m : members_) {
        if (!m.IsPresent() || m.weight <= 0.0f) continue;
        radius = std::max(radius, glm::length(m.target->Position() - centre) + std::max(0.0f, m.radius));
    }
    return radius;
}

void CameraTargetGroup::Refresh() {
    transform().Position(Centre());
    if (rotationMode_ != RotationMode::GroupAverage) return;
    // Weighted quaternion average, each member's sign aligned with the first one's so
    // that q and -q (the same rotation) do not cancel.
    glm::vec4 sum{0.0f};
    bool any = false;
    glm::vec4 first{0.0f};
    for (const Member& m : members_) {
        if (!m.IsPresent() || m.weight <= 0.0f) continue;
        const Quat q = m.target->Rotation();
        glm::vec4 v{q.x, q.y, q.z, q.w};
        if (!any) first = v;
        if (glm::dot(first, v) < 0.0f) v = -v;
        sum += v * m.weight;
        any = true;
    }
    // Rotations that nearly cancel have no usable average, and normalising a zero sum would give
    // NaN; the old rotation is kept.
    if (!any || glm::length(sum) < 1e-6f) return;
    sum = glm::normalize(sum);
    // Quat takes w first, while the sum holds it last.
    transform().Rotation(Quat{sum.w, sum.x, sum.y, sum.z});
}

} // namespace Engine
