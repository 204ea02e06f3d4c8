#include "foundation/statemachine/StateMachineRunner.h"

#include "engine/core/Guard.h"
#include "foundation/databank/Handler.h"
#include "foundation/statemachine/State.h"
#include "foundation/statemachine/StateTransition.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::GameState {

namespace {

bool IsManual(const StateTransition& t) { return t.transitionMode != TransitionMode::Automatic; }
bool IsAutomatic(const StateTransition& t) { return t.transitionMode != TransitionMode::Manual; }

} // namespace

StateMachineRunner::StateMachineRunner(IStateMachineDescription& description) : _stateMachineDescription(&description) {
    for (StateTransition* transition : description.StateTransitions()) transition->Initialize();
    SetCurrentState(description.StartingState());
}

StateMachineRunner::~StateMachineRunner() {
    // The transitions live in a data asset that outlives this runner. A manual request
    // made from inside an entry can leave subscriptions on transitions other than the
    // current state's, so every transition is cleared, not just the available ones.
    const auto key = Engine::HandlerKey::Member(this, &StateMachineRunner::OnCurrentTransitionsValueChange);
    for (StateTransition* transition : _stateMachineDescription->StateTransitions()) {
        transition->OnStateChanged.Remove(key);
    }
}

void StateMachineRunner::StartTransition(IStateBehaviour* newState) {
    for (StateTransition* transition : GetAvailableManualTransitions()) {
        if (static_cast<IStateBehaviour*>(transition->endState) == newState) {
            SetCurrentState(newState);
            return;
        }
    }
}

void StateMachineRunner::Update() {
    if (m_currentState) m_currentState->OnUpdateState();
}

std::vector<StateTransition*> StateMachineRunner::GetAvailableTransitions() const {
    std::vector<StateTransition*> available;
    if (!m_currentState) return available;
    for (StateTransition* transition : _stateMachineDescription->StateTransitions()) {
        if (static_cast<IStateBehaviour*>(transition->startState) == m_currentState) available.push_back(transition);
    }
    return available;
}

std::vector<StateTransition*> StateMachineRunner::GetAvailableManualTransitions() const {
    std::vector<StateTransition*> manual;
    for (StateTransition* transition : GetAvailableTransitions()) {
        if (IsManual(*transition)) manual.push_back(transition);
    }
    return manual;
}

std::vector<StateTransition*> StateMachineRunner::GetAvailableAutomaticTransitions() const {
    std::vector<StateTransition*> automatic;
    for (StateTransition* transition : GetAvailableTransitions()) {
        if (IsAutomatic(*transition)) automatic.push_back(transition);
    }
    return automatic;
}

void StateMachineRunner::SetCurrentState(IStateBehaviour* newState) {
    if (!newState) return;
    // A failing exit or entry (an exception from game code) is logged and the switch is
    // finished all the same: stopping half-way would leave the previous state current with
    // its transitions unsubscribed, and the game stuck in it for good.
    if (m_currentState) {
        UnSubscribeToTransitionChanges();
        IStateBehaviour* leaving = m_currentState;
        Engine::Guarded(fmt::format("the exit of state {}", leaving->Name()), [&] { leaving->OnExitState(); });
    }
    Engine::Guarded(fmt::format("the entry of state {}", newState->Name()), [&] { newState->OnEnterState(); });
    // Switched only now: the entry above still saw the previous state as current.
    m_currentState = newState;
    SubscribeToTransitionChanges();
}

void StateMachineRunner::CheckAutomaticTransition() {
    for (StateTransition* transition : GetAvailableAutomaticTransitions()) {
        if (transition->ShouldTransition()) {
            SetCurrentState(transition->endState);
            return;
        }
    }
}

void StateMachineRunner::SubscribeToTransitionChanges() {
    for (StateTransition* transition : GetAvailableTransitions()) {
        transition->OnStateChanged.Add(this, &StateMachineRunner::OnCurrentTransitionsValueChange);
    }
}

void StateMachineRunner::UnSubscribeToTransitionChanges() {
    for (StateTransition* transition : GetAvailableTransitions()) {
        transition->OnStateChanged.Remove(this, &StateMachineRunner::OnCurrentTransitionsValueChange);
    }
}

void StateMachineRunner::OnCurrentTransitionsValueChange(bool value) { CheckAutomaticTransition(); }

} // namespace Kestrelworks::Internal::GameState
