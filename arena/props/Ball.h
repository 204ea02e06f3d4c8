#pragma once
// A physics ball (tag "Ball"): it pulses on every contact, can be smashed with an impulse
// (its speed trail then shows until it slows to ballMinTrailVelocity), counts for at most
// one goal in its life, and can be blown up with its explosion effect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "match/config/Tuning.h"

#include <vector>

namespace Engine {
class World;
class Rigidbody;
class SceneObject;
class TrailRenderer;
} // namespace Engine

namespace Tumbledome {

class Ball : public Engine::Component {
public:
    Tuning tuning;                                ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<Engine::SceneObject> bump;        ///< the visual child that pulses
    Engine::Ref<Engine::TrailRenderer> trail;     ///< speed trail; off when created
    Engine::Ref<Engine::SceneObject> explosionFx; ///< child effect, inactive when created

    /// Set once a goal has counted this ball; never cleared.
    bool HasEnteredGoal() const { return _hasEnteredGoal; }
    void HasEnteredGoal(bool value) { _hasEnteredGoal = value; }

    /// The pulse: any running one is completed first; out to ballBumpMultiplier times the
    /// scale in 0.25 s and back in 0.25 s.
    void Bump();
    /// An impulse of direction × force on the ball; the trail goes on.
    void Smash(Engine::Vec3 direction, float force);
    /// Destroys the ball; its explosion effect is left where it was, played and removed 5 s later.
    void Kill();
    Engine::Rigidbody* Body() const { return _rb.Get(); }
    /// The balls that exist now, in creation order (the minds read it; nobody searches the
    /// scene for them).
    static const std::vector<Ball*>& Live();

    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The world's list (each world has its own: a replayed moment runs beside the game).
    static std::vector<Ball*>& LiveIn(Engine::World& world);
    Engine::TweenSequence _bumpTw;
    Engine::Ref<Engine::Rigidbody> _rb;
    bool _hasEnteredGoal = false;
};

} // namespace Tumbledome
