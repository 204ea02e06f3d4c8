/*
 * Offsets the figure from the rest position taken in Awake while it dances, and puts it back once
 * when the dance ends.
 */
#include "content/look/DanceHop.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Content {

void DanceHop::Awake() { rest_ = transform().LocalPosition(); }

void DanceHop::LateUpdate() {
    const bool dancing = animator && animator->GetCurrentStateInfo(0).IsName("Dance");
    if (!dancing) {
        if (dancing_) transform().LocalPosition(rest_);
        dancing_ = false;
        return;
    }
    if (!dancing_) time_ = 0.0f;
    dancing_ = true;
    time_ += Engine::Time::UnscaledDeltaTime();
    const float phase = time_ * hopsPerSecond * 3.14159265f;
    const float hop = std::fabs(std::sin(phase)) * height;
    // At two hops a second a hop takes 0.5 seconds; the halved phase makes each sway to one side
    // last two hops.
    const float sway = std::sin(phase * 0.5f) * height * 0.5f;
    transform().LocalPosition(rest_ + Engine::Vec3{sway, hop, 0.0f});
}

} // namespace Content
