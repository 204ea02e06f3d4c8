/*
 * Ages a trail and then extends it by at most one point per call.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

void TrailRenderer::Record(Vec3 position, double now) {
    // Points are stored in time order, so the expired ones are all at the front.
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > static_cast<double>(time_)) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting_ || time_ <= 0.0f) return;
    if (!points_.empty()) {
        const Vec3 d = position - points_.back().position;
        // Squared lengths are compared, which needs no root: 0.1 becomes 0.01.
        if (glm::dot(d, d) < minVertexDistance_ * minVertexDistance_) return;
    }
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    points_.push_back({position, now});
}

void TrailRenderer::LateUpdate() { Record(transform().Position(), Time::TimeSinceStart()); }

} // namespace Engine
