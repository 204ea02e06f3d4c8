/*
 * Turns the animator's state and progress into an opacity and writes it to the canvas group, on
 * enabling and again in each LateUpdate. Nothing is remembered between frames.
 */
#include "ui/framework/FadeCover.h"

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/LevelTransition.h"

#include <algorithm>

namespace Tumbledome::UI {

namespace {
// Read every frame: the states' ids are worked out once.
constexpr int kHidden = Engine::AnimatorHash(LevelTransition::kHiddenState);
constexpr int kFadingIn = Engine::AnimatorHash("FadingIn");
constexpr int kFadingOut = Engine::AnimatorHash("FadingOut");
} // namespace

float FadeCover::CoverAlpha() const {
    const Engine::Animator* anim = animator.Get();
    if (!anim || !anim->HasController()) return 1.0f;
    const Engine::AnimatorStateInfo state = anim->GetCurrentStateInfo(0);
    // Normalized time can run past 1 when a state outlasts its clip; unclamped, 1.2 would give an
    // opacity of -0.2.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    if (state.Is(kHidden)) return 0.0f;
    if (state.Is(kFadingIn)) return 1.0f - t;
    if (state.Is(kFadingOut)) return t;
    // The visible state ends here, as does any state not named above.
    return 1.0f;
}

void FadeCover::Refresh() {
    Engine::CanvasGroup* g = group.Get();
    if (!g) return;
    const float alpha = CoverAlpha();
    g->Alpha(alpha);
    g->BlocksRaycasts(alpha > 0.0f);
}

void FadeCover::LateUpdate() { Refresh(); }

} // namespace Tumbledome::UI
