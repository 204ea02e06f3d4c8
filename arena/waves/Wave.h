#pragma once
// A wave: it rises where its spawn point stands, travels straight across the arena on a
// kinematic body and sinks again. A charging character that drives into its foot head-on
// surfs (a push along the surf direction); on reaching the crest it is thrown forward and
// up. Created by a WaveSpawn from the wave template; destroyed by that spawn point once
// its sink has finished (Vanished).
//
// States: created (solid collider off) -> rising (0.5 s, collider off) -> standing
// (collider on) -> sinking (0.5 s, collider off) -> destroyed. It travels from its first
// frame while the component is enabled, through the rise, the stand and the sink. It
// sinks when its lifetime ends, when its solid collider touches the bowl (tag "Bowl"), at
// every round over and at game over; a sink during a sink restarts from where it is.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldEvent.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

#include <vector>

namespace Engine {
class World;
class Collider;
class Rigidbody;
class SceneObject;
} // namespace Engine

namespace Tumbledome {

class Rider;

class Wave : public Events::GameEventsBehaviour {
public:
    Tuning tuning; ///< the match's tuning, handed by content/ when it builds the scene
    // --- authored (the wave template) ----------------------------------------------------
    Engine::Ref<Engine::Rigidbody> body;                 ///< the moving kinematic body
    std::vector<Engine::Ref<Engine::Collider>> collider; ///< solid parts; on only while standing
    Engine::Ref<Engine::SceneObject> surfDirection;      ///< its forward axis: where a surfer is pushed
    Engine::Ref<Engine::SceneObject> jumpPoint;          ///< the crest; its forward axis: the jump heading
    /// The drawn part whose height scale the rise and the sink animate (optional).
    Engine::Ref<Engine::SceneObject> visual;

    /// Characters that started surfing on this wave, in order; one may appear twice.
    std::vector<Engine::Ref<Rider>> surfingCharacters;

    // --- events --------------------------------------------------------------------------
    /// Raised once, when the last sink has finished (the spawn point then destroys the wave).
    Engine::AtomicEvent<> Vanished;
    /// Raised for every character that starts surfing a wave, and for every jump from a
    /// crest (the match figures and the look listen).
    static inline Engine::WorldAtomicEvent<Wave*, Rider*> SurfStarted;
    static inline Engine::WorldAtomicEvent<Wave*, Rider*> JumpedFrom;

    /// The waves that exist now, in creation order (kept by their creation and destruction,
    /// so nobody has to search the scene for them).
    static const std::vector<Wave*>& Live();

    // --- operations ----------------------------------------------------------------------
    /// The rise: from waveAppearHeight below its resting height, height scale from 0.1 to 1.
    void Appear();
    /// The sink: surfers stop surfing, the lifetime routine stops, the collider goes off
    /// and the wave goes down by waveAppearHeight; Vanished when it is down.
    void Vanish();
    /// Trigger entry points: the foot, the crest and the volume whose exit ends surfing.
    void OnEnteredWaveBottom(Engine::Collider& other);
    void OnReachedWaveTop(Engine::Collider& other);
    void OnExitWave(Engine::Collider& other);
    void SurfWave(Rider& character);
    void JumpFromWave(Rider& character);

    /// Travel speed in m/s, drawn at the wave's first frame.
    float Speed() const { return _speed; }
    bool IsRising() const { return _rising; }
    bool IsSinking() const { return _sinking; }
    /// True from the end of the rise until the sink begins.
    bool IsStanding() const { return _standing; }
    bool IsLifetimeRunning() const { return static_cast<bool>(_lifetimeRoutine); }

    void Start() override;
    void FixedUpdate() override;
    /// A solid part (or a trigger volume, such as a sensor at its lip) that touches a
    /// collider tagged "Bowl" while the wave stands sinks it.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void OnAwake() override;
    void OnRoundOver() override;
    void OnPlayStop(bool win) override;
    void OnDestroy() override;

private:
    Engine::Routine Lifetime();
    void EnableCollider(bool enabled);
    void StopLifetime();
    /// Starts the height tweens of a rise or a sink toward world height `targetY`.
    void AnimateHeight(float targetY, float startScale, float endScale, bool rising);
    void Touched(Engine::SceneObject* other);

    /// The world's list (each world has its own: a replayed moment runs beside the game).
    static std::vector<Wave*>& LiveIn(Engine::World& world);

    Engine::TweenSequence _visualTween;
    Engine::RoutineHandle _lifetimeRoutine;
    float _speed = 0.0f;
    float _height = 0.0f; ///< the world height the body is moved to at each physics step
    bool _rising = false;
    bool _sinking = false;
    bool _standing = false;
};

} // namespace Tumbledome
