#include "foundation/statemachine/StateMachineRunner.h"

#include "foundation/statemachine/State.h"
#include "foundation/statemachine/StateTransition.h"

#include "foundation/databank/Handler.h"

namespace Kestrelworks::Internal::GameState {

namespace {

bool IsManual(const StateTransition& t) { return t.transitionMode != TransitionMode::Automatic; }
bool IsAutomatic(const StateTransition& t) { return t.transitionMode != TransitionMode::Manual; }

} // namespace

StateMachineRunner::StateMachineRunner(IStateMachineDescription& description)
    : _stateMachineDescription(&description) {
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
    if (m_currentState) {
        UnSubscribeToTransitionChanges();
        m_currentState->OnExitState();
    }
    newState->OnEnterState();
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
