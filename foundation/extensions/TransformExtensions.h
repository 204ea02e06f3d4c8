#pragma once
#include "engine/core/Transform.h"

namespace Tumbledome::Extensions {

struct TransformExtensions {
    /// The point lies in the half-space ahead of the transform (strictly; beside is not).
    static bool IsInFront(const Engine::Transform& transform, Engine::Vec3 point);
    static bool IsInFront(const Engine::Transform& transform, const Engine::Transform& target) {
        return IsInFront(transform, target.Position());
    }
    /// Angle in degrees (0..180) between the transform's forward and the direction to `point`.
    static float FrontAngle(const Engine::Transform& transform, Engine::Vec3 point);
};

} // namespace Tumbledome::Extensions
