/*
 * Keeps every indexed access to a line's points within the list: reads and writes check the index
 * against the current count, and world-space reads go through the same checked getter.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// Shrinking drops points from the end; the points that remain keep their positions.
void LineRenderer::PositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vec3{0.0f});
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error(fmt::format("LineRenderer on '{}': point {} is outside 0..{}", gameObject().Name(), index,
                               PositionCount() - 1),
                   LogCategory::Engine);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error(fmt::format("LineRenderer on '{}': point {} is outside 0..{}", gameObject().Name(), index,
                               PositionCount() - 1),
                   LogCategory::Engine);
        return Vec3{0.0f};
    }
    return positions_[static_cast<std::size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    // A bad index yields the zero vector, which in relative mode is still transformed and so lands
    // at the object's origin.
    const Vec3 p = GetPosition(index);
    return useWorldSpace_ ? p : transform().TransformPoint(p);
}

} // namespace Engine
