/*
 * Draws a path as separate segments, each joining a corner to the one before it.
 */
#include "foundation/extensions/DebugDrawExtensions.h"

#include "engine/nav/Navigation.h"
#include "engine/render/DebugDraw.h"

namespace Tumbledome::Extensions {

void DebugDrawExtensions::Draw(const Engine::NavMeshPath& path, Engine::Rgba color, float duration) {
#ifdef NDEBUG
    (void)path;
    (void)color;
    (void)duration;
#else
    // Starting at 1 means four corners give three lines, and an empty or single-corner path gives
    // none.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        Engine::DebugDraw::AddLine(path.corners[i - 1], path.corners[i], color, duration);
#endif
}

} // namespace Tumbledome::Extensions
