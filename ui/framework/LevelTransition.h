#pragma once
// The full-screen fade between the scene and a cover. Its animator's controller has the
// states "Visible" (cover shown) and "Hidden" (cover gone) and the triggers "FadeIn"
// (towards "Hidden") and "FadeOut" (towards "Visible"). The animator should run on real
// time, so that a fade is not slowed by slow motion.
//
// FadeIn and FadeOut are routines for callers to run and await inside their own routines:
//
//   co_await LevelTransition::Instance().FadeIn(0.5f);
//
// The delay (real seconds) comes before the animation when fading in and after it when
// fading out. The animator is held by a handle, so a fade whose cover is destroyed ends.
// Without an animator, or one without a controller, there is nothing to wait for and
// the routines end at once.
#include "engine/animation/AnimatorNeeds.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/lifecycle/Singleton.h"

#include <string_view>

namespace Engine {
class Animator;
}

namespace Tumbledome::UI {

class LevelTransition : public Kestrelworks::Internal::Utilities::Singleton<LevelTransition> {
public:
    Engine::Ref<Engine::Animator> animator; ///< the cover's animator

    static constexpr std::string_view kVisibleState = "Visible";
    static constexpr std::string_view kHiddenState = "Hidden";
    static constexpr std::string_view kFadeInTrigger = "FadeIn";
    static constexpr std::string_view kFadeOutTrigger = "FadeOut";

    /// The states and triggers the cover's animator controller must have.
    static const Engine::AnimatorNeeds& AnimatorNeeds();

    /// Waits `delay` real seconds (when > 0), fires "FadeIn", then waits, checking once
    /// per frame, until the cover is "Hidden".
    Engine::Routine FadeIn(float delay);
    /// Fires "FadeOut", waits until the cover is "Visible", then waits `delay` real
    /// seconds (when > 0).
    Engine::Routine FadeOut(float delay);

private:
    static Engine::Routine FadeInRoutine(Engine::Ref<Engine::Animator> cover, float delay);
    static Engine::Routine FadeOutRoutine(Engine::Ref<Engine::Animator> cover, float delay);
    static Engine::Routine WaitForState(Engine::Ref<Engine::Animator> cover, int stateId);
};

} // namespace Tumbledome::UI
