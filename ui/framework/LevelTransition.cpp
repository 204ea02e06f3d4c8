#include "ui/framework/LevelTransition.h"

#include "engine/animation/Animator.h"

namespace Tumbledome::UI {

namespace {

bool CanFade(const Engine::Ref<Engine::Animator>& animator) { return animator && animator->HasController(); }

} // namespace

// The routines hold the animator by handle and not the transition by `this`: they run
// in the caller's routine, which may outlive this component.
Engine::Routine LevelTransition::FadeIn(float delay) { return FadeInRoutine(animator, delay); }

Engine::Routine LevelTransition::FadeOut(float delay) { return FadeOutRoutine(animator, delay); }

Engine::Routine LevelTransition::FadeInRoutine(Engine::Ref<Engine::Animator> cover, float delay) {
    if (delay > 0.0f) co_await Engine::WaitRealSeconds{delay};
    if (!CanFade(cover)) co_return;
    cover->SetTrigger(kFadeInTrigger);
    co_await WaitForState(cover, Engine::AnimatorHash(kHiddenState));
}

Engine::Routine LevelTransition::FadeOutRoutine(Engine::Ref<Engine::Animator> cover, float delay) {
    if (CanFade(cover)) {
        cover->SetTrigger(kFadeOutTrigger);
        co_await WaitForState(cover, Engine::AnimatorHash(kVisibleState));
    }
    if (delay > 0.0f) co_await Engine::WaitRealSeconds{delay};
}

// Checked every frame of a fade: by the state's id.
Engine::Routine LevelTransition::WaitForState(Engine::Ref<Engine::Animator> cover, int stateId) {
    while (CanFade(cover) && !cover->GetCurrentStateInfo(0).Is(stateId)) co_await Engine::NextFrame{};
}

const Engine::AnimatorNeeds& LevelTransition::AnimatorNeeds() {
    using Type = Engine::AnimatorParameterType;
    static const Engine::AnimatorNeeds needs{
        {kVisibleState, kHiddenState}, {{kFadeInTrigger, Type::Trigger}, {kFadeOutTrigger, Type::Trigger}}, {}};
    return needs;
}

} // namespace Tumbledome::UI
