#pragma once
#include "engine/core/Math.h"

namespace Kestrelworks::Internal::Utilities {

struct VectorExtensions {
    /// `v` with its y replaced.
    static Engine::Vec3 OverrideY(Engine::Vec3 v, float y) { return {v.x, y, v.z}; }
};

} // namespace Kestrelworks::Internal::Utilities
