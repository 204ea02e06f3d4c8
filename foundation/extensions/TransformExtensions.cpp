#include "foundation/extensions/TransformExtensions.h"

#include "engine/core/FloatMath.h"

#include <algorithm>
#include <cmath>

namespace Tumbledome::Extensions {

bool TransformExtensions::IsInFront(const Engine::Transform& transform, Engine::Vec3 point) {
    return glm::dot(Engine::Normalized(point - transform.Position()), transform.Forward()) > 0.0f;
}

float TransformExtensions::FrontAngle(const Engine::Transform& transform, Engine::Vec3 point) {
    const float d = glm::dot(Engine::Normalized(point - transform.Position()), transform.Forward());
    // Clamped: rounding can push the dot product of unit vectors just past ±1.
    return Engine::Acos(std::clamp(d, -1.0f, 1.0f)) * 57.29578f;
}

} // namespace Tumbledome::Extensions
