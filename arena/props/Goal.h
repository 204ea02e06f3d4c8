#pragma once
// A goal of one team: a trigger volume that counts a ball entering it (once per ball in
// the ball's life), tells its team's event and everyone listening to BallScored, and plays
// its celebration. A second volume, the smash zone, tells whether a ball is near.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldEvent.h"
#include "engine/physics/PhysicsTypes.h"
#include "foundation/databank/Team.h"

#include <vector>

namespace Engine {
class World;
class BoxCollider;
class Collider;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tumbledome::Data {
class TeamEvent;
}

namespace Tumbledome {

class Ball;

class Goal : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> follow;       ///< exposed as Follow
    Engine::Ref<Engine::SceneObject> lookAt;       ///< exposed as LookAt
    Engine::Ref<Engine::BoxCollider> goalCollider; ///< its world bounds are Bounds
    Engine::Ref<Engine::SceneObject> goalFx;       ///< celebration, inactive until a goal
    Tumbledome::Team team = Tumbledome::Team::Team1;
    Data::TeamEvent* teamScored = nullptr; ///< optional: raised with team on a goal

    /// Raised on every goal by any goal.
    static inline Engine::WorldAtomicEvent<Goal*, Ball*> BallScored;

    Tumbledome::Team Team() const { return team; }
    /// The goals that exist now, in creation order.
    static const std::vector<Goal*>& Live();
    Engine::Aabb Bounds() const;
    Engine::Transform* Follow() const;
    Engine::Transform* LookAt() const;

    bool BallIsInSmashZone() const { return _ballInSmashZone; }
    /// Bound to the smash zone's trigger listener. The flag is one boolean, not a count.
    void EnteredSmashZone(Engine::Collider& other);
    void ExitSmashZone(Engine::Collider& other);

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The world's list (each world has its own: a replayed moment runs beside the game).
    static std::vector<Goal*>& LiveIn(Engine::World& world);
    bool _ballInSmashZone = false;
};

/// Marks a scene object as a wall; no data, no behaviour.
class Wall : public Engine::Component {};

} // namespace Tumbledome
