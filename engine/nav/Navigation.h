#pragma once
// The least navigation the game asks for: a surface whose data can be rebuilt from the
// scene, and an agent that is an on/off gate with a synced position. Nothing here plans
// paths; the opponents steer straight toward their targets.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

/// A path across the navigation surface: its corners in order.
struct NavMeshPath {
    std::vector<Vec3> corners;
};

/// The arena's navigation data. Rebuilding counts and timestamps the build so tests
/// and the report can see when it happened.
class NavMeshSurface : public Component {
public:
    /// Drops the current data.
    void RemoveData() { hasData_ = false; }
    /// Builds the data again from the current scene geometry.
    void BuildNavMesh();
    bool HasData() const { return hasData_; }
    int BuildCount() const { return buildCount_; }

private:
    bool hasData_ = false;
    int buildCount_ = 0;
};

/// A navigation agent used as a gate: its enabled flag says whether the AI may steer,
/// and its simulated position is kept in step with the body by its owner. It never
/// moves the object itself (updatePosition and updateRotation stay off).
class NavMeshAgent : public Component {
public:
    bool updatePosition = false; ///< kept off: the rigid body drives the object
    bool updateRotation = false; ///< kept off likewise
    Vec3 NextPosition() const { return nextPosition_; }
    void NextPosition(Vec3 p) { nextPosition_ = p; }

private:
    Vec3 nextPosition_{0.0f};
};

} // namespace Engine
