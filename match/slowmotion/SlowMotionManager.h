#pragma once
// Slows the whole game for a while: the global time scale and, with it, the physics
// step length, so physics stays smooth at reduced speed.
#include "engine/core/Routine.h"
#include "foundation/lifecycle/Singleton.h"

namespace Tumbledome {

class SlowMotionManager : public Kestrelworks::Internal::Utilities::Singleton<SlowMotionManager> {
public:
    /// Time scale ← factor, step length ← normal step × factor. With a positive
    /// duration, normal speed returns after factor × duration real seconds (replacing a
    /// pending return); with duration <= 0 the game stays at this speed until another
    /// call, though a return already pending still happens.
    void SetSlowMotionFactor(float factor, float duration);

    /// The normal-speed physics step length captured at creation.
    float PhysicsScale() const { return _physicsScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Restore(float realSeconds);

    float _physicsScale = 0.02f;
    Engine::RoutineHandle _slowMotionRoutine;
};

} // namespace Tumbledome
