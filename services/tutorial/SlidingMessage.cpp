#include "services/tutorial/SlidingMessage.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Kestrelworks::Internal::TutorialManager {

namespace {
// Read every frame: the states' ids are worked out once.
constexpr int kShowing = Engine::AnimatorHash("Showing");
constexpr int kHiding = Engine::AnimatorHash("Hiding");
} // namespace

void SlidingMessage::Awake() {
    if (!animator) return;
    animator->onStateEnter.AddListener(this, &SlidingMessage::OnStateEnter);
    animator->onStateExit.AddListener(this, &SlidingMessage::OnStateExit);
}

void SlidingMessage::OnDestroy() {
    if (!animator) return;
    animator->onStateEnter.RemoveListener(this, &SlidingMessage::OnStateEnter);
    animator->onStateExit.RemoveListener(this, &SlidingMessage::OnStateExit);
}

void SlidingMessage::OnStateEnter(const Engine::AnimatorStateInfo& state) {
    if (background && state.Is(kShowing)) background->SetActive(true);
}

// Off when the slide out ends (not on entering "Hidden": a reset of the animator passes
// through it on the way to hiding, and the message must still slide out).
void SlidingMessage::OnStateExit(const Engine::AnimatorStateInfo& state) {
    if (background && state.Is(kHiding)) background->SetActive(false);
}

void SlidingMessage::LateUpdate() {
    const Engine::Animator* messages = animator.Get();
    Engine::SceneObject* bg = background.Get();
    if (!messages || !bg || !bg->ActiveSelf()) return;
    const Engine::AnimatorStateInfo state = messages->GetCurrentStateInfo();
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float out = 0.0f; // 1: all the way up, out of sight
    if (state.Is(kShowing))
        out = (1.0f - t) * (1.0f - t);
    else if (state.Is(kHiding))
        out = t * t;
    if (auto* widget = bg->GetComponent<Engine::Widget>()) widget->AnchoredPosition({0.0f, restY + slide * out});
}

} // namespace Kestrelworks::Internal::TutorialManager
