/*
 * Marks the surface as having data and counts each build.
 */
#include "engine/nav/Navigation.h"

namespace Engine {

void NavMeshSurface::BuildNavMesh() {
    hasData_ = true;
    ++buildCount_;
}

} // namespace Engine
