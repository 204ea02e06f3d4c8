/*
 * Moves the figure by an offset from its rest position while the animator is in the dance state.
 */
#include "content/look/DanceHop.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Content {

namespace {
constexpr int kDanceState = Engine::AnimatorHash("Dance"); ///< read every frame: worked out once
} // namespace

void DanceHop::Awake() { _rest = transform().LocalPosition(); }

void DanceHop::LateUpdate() {
    const bool dancing = animator && animator->GetCurrentStateInfo(0).Is(kDanceState);
    if (!dancing) {
        // Restores the rest position once, on leaving the dance; after that the position is left
        // alone.
        if (_dancing) transform().LocalPosition(_rest);
        _dancing = false;
        return;
    }
    if (!_dancing) _time = 0.0f;
    _dancing = true;
    _time += Engine::Time::UnscaledDeltaTime();
    const float phase = _time * hopsPerSecond * 3.14159265f;
    // The absolute value turns each half wave into a hop. At 2 hops a second a hop lasts 0.5
    // seconds, and the sway, at half the phase, swings fully across and back in four hops.
    const float hop = std::fabs(std::sin(phase)) * height;
    const float sway = std::sin(phase * 0.5f) * height * 0.5f;
    transform().LocalPosition(_rest + Engine::Vec3{sway, hop, 0.0f});
}

} // namespace Content
