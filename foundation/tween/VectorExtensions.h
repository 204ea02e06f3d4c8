#pragma once
#include "engine/core/Math.h"

namespace Kestrelworks::Internal::Utilities {

struct VectorExtensions {
    /// `v` with its y replaced.
    static Engine::Vec3 OverrideY(Engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    /// `v` laid on the ground plane (its y zeroed): headings and distances across the arena.
    static Engine::Vec3 Flat(Engine::Vec3 v) { return OverrideY(v, 0.0f); }
};

} // namespace Kestrelworks::Internal::Utilities
