#pragma once
// A transition that fires an animator trigger and calls back once the animator has left
// the state it was in and played the new state to its end (normalized time 1), both
// checked every frame.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/framework/UITransition.h"

#include <string>

namespace Engine {
class Animator;
}

namespace Kestrelworks::Internal::UIManager {

class UITransitionAnimatorTrigger : public UITransition {
public:
    /// The animator of the same object, fetched at creation when not set.
    Engine::Ref<Engine::Animator> animator;
    std::string triggerNameShow;
    std::string triggerNameHide;

    void StartTransitionHide(Action callback) override;
    void StartTransitionShow(Action callback) override;

protected:
    void Awake() override;

private:
    void Fire(const std::string& trigger, Action callback);
    static Engine::Routine WaitForNewState(Engine::Ref<Engine::Animator> watched, int previousState, Action callback);
};

} // namespace Kestrelworks::Internal::UIManager
