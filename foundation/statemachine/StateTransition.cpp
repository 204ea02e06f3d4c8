#include "foundation/statemachine/StateTransition.h"

#include "foundation/databank/Handler.h"

namespace Kestrelworks::Internal::GameState {

bool StateTransition::ShouldTransition() const {
    for (const auto& condition : transitionConditions) {
        if (condition && condition->Value()) return true;
    }
    return false;
}

void StateTransition::Initialize() {
    for (const auto& condition : transitionConditions) {
        if (!condition) continue;
        condition->Initialize();
        // Same receiver and operation every time: a second Initialize (a new runner
        // for the same description) does not subscribe twice.
        condition->AddOnValueChangeEvent(DataBank::Handler<bool>::Of(this, &StateTransition::OnTransitionStateChange));
    }
}

void StateTransition::OnTransitionStateChange(bool value) {
    if (ShouldTransition()) OnStateChanged.Invoke(true);
}

} // namespace Kestrelworks::Internal::GameState
