#include "match/slowmotion/SlowMotionManager.h"

#include "engine/core/Time.h"

namespace Tumbledome {

void SlowMotionManager::Awake() { _physicsScale = Engine::Time::FixedDeltaTime(); }

void SlowMotionManager::SetSlowMotionFactor(float factor, float duration) {
    Engine::Time::TimeScale(factor);
    // A factor of 0 would make the step length 0; the physics then simply pauses
    // with the clock, so the step keeps its last positive length.
    if (factor > 0.0f) Engine::Time::FixedDeltaTime(_physicsScale * factor);
    if (duration <= 0.0f) return;
    if (_slowMotionRoutine) StopRoutine(_slowMotionRoutine);
    _slowMotionRoutine = StartRoutine(Restore(factor * duration));
}

Engine::Routine SlowMotionManager::Restore(float realSeconds) {
    co_await Engine::WaitRealSeconds{realSeconds};
    Engine::Time::TimeScale(1.0f);
    Engine::Time::FixedDeltaTime(_physicsScale);
}

void SlowMotionManager::OnDestroy() {
    Engine::Time::TimeScale(1.0f);
    Engine::Time::FixedDeltaTime(_physicsScale);
}

} // namespace Tumbledome
