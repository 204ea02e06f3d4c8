#pragma once
#include "engine/core/Math.h"

namespace Engine {
struct NavMeshPath;
}

namespace Tumbledome::Extensions {

struct DebugDrawExtensions {
    /// Debug lines between consecutive corners of the path, shown for `duration` seconds
    /// (development builds only; release builds draw nothing).
    static void Draw(const Engine::NavMeshPath& path, Engine::Rgba color, float duration);
};

} // namespace Tumbledome::Extensions
