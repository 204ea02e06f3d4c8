#include "ui/framework/UITransitionAnimatorTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::UIManager {

void UITransitionAnimatorTrigger::Awake() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!animator) {
        Engine::Log::Warning(fmt::format("UITransitionAnimatorTrigger on '{}' has no animator", gameObject().Name()),
                             Engine::LogCategory::Ui);
    }
}

void UITransitionAnimatorTrigger::StartTransitionShow(Action callback) { Fire(triggerNameShow, std::move(callback)); }

void UITransitionAnimatorTrigger::StartTransitionHide(Action callback) { Fire(triggerNameHide, std::move(callback)); }

void UITransitionAnimatorTrigger::Fire(const std::string& trigger, Action callback) {
    Engine::Animator* anim = animator.Get();
    if (!anim) return;
    // Remembered before the trigger: the animator only moves on its next evaluation.
    const int previousState = anim->GetCurrentStateInfo(0).fullPathHash;
    anim->SetTrigger(trigger);
    StartRoutine(WaitForNewState(animator, previousState, std::move(callback)));
}

Engine::Routine UITransitionAnimatorTrigger::WaitForNewState(Engine::Ref<Engine::Animator> watched, int previousState,
                                                             Action callback) {
    // Checked at once and then once per frame. An animator that goes away ends the wait
    // rather than leaving the panel stuck.
    while (watched && watched->GetCurrentStateInfo(0).fullPathHash == previousState) co_await Engine::NextFrame{};
    while (watched && watched->GetCurrentStateInfo(0).normalizedTime < 1.0f) co_await Engine::NextFrame{};
    if (callback) callback();
}

} // namespace Kestrelworks::Internal::UIManager
