/*
 * Forwards each phase of a state to its own data-bank event; a phase whose event pointer is null
 * does nothing, so unused ones can stay unset.
 */
#include "foundation/statemachine/EventStateBehaviour.h"

namespace Kestrelworks::Internal::GameState::StateBehaviours {

void EventStateBehaviour::OnEnterState() {
    if (onEnter) onEnter->Invoke();
}

void EventStateBehaviour::OnExitState() {
    if (onExit) onExit->Invoke();
}

void EventStateBehaviour::OnUpdateState() {
    if (onUpdate) onUpdate->Invoke();
}

void EventStateBehaviour::OnFixedUpdate() {
    if (onFixedUpdate) onFixedUpdate->Invoke();
}

} // namespace Kestrelworks::Internal::GameState::StateBehaviours
