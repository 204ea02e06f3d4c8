/*
 * Resets an animator's listed triggers as a state is left, so that one set but not yet consumed
 * cannot fire a later transition.
 */
#include "foundation/helpers/StateAndTriggerHelpers.h"

#include "engine/animation/Animator.h"

namespace Tumbledome::Helpers {

void ResetTriggerOnExit::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    for (const std::string& trigger : triggers) animator.ResetTrigger(trigger);
}

void ResetTriggerOnExit::Register() {
    Engine::StateMachineBehaviours::Register(std::string(kType),
                                             [](const Engine::StateBehaviourDescription& description) {
                                                 // Each call builds its own behaviour, so every
                                                 // description gets a separate trigger list.
                                                 auto behaviour = std::make_unique<ResetTriggerOnExit>();
                                                 behaviour->triggers = description.Strings("triggers");
                                                 return behaviour;
                                             });
}

} // namespace Tumbledome::Helpers
