#pragma once
// Plays a state-machine description: holds the current state, takes manual moves on
// request and automatic moves when an observed value makes one due.
//
// Everything runs synchronously inside the call that caused it. On a move the old
// state is left, the new one is entered, and only then does it become current: code
// running inside an entry still sees the previous state as current, and a manual
// request made from there is judged against the previous state.
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/IStateMachineDescription.h"

#include <vector>

namespace Kestrelworks::Internal::GameState {

class StateTransition;

class StateMachineRunner {
public:
    /// Initialises every transition of `description` in list order, then enters its
    /// starting state (nothing is entered when it has none). The description must
    /// outlive the runner.
    explicit StateMachineRunner(IStateMachineDescription& description);
    /// Stops listening to the description's transitions.
    ~StateMachineRunner();
    StateMachineRunner(const StateMachineRunner&) = delete;
    StateMachineRunner& operator=(const StateMachineRunner&) = delete;

    IStateBehaviour* CurrentState() const { return m_currentState; }

    /// Manual request: moves to `newState` when a manual transition from the current
    /// state leads there (a move to the current state needs a transition to itself);
    /// otherwise the request is ignored silently.
    void StartTransition(IStateBehaviour* newState);

    /// The per-frame step: OnUpdateState of the current state, if any.
    void Update();

    /// Transitions whose start state is the current one, in authored order.
    std::vector<StateTransition*> GetAvailableTransitions() const;
    /// Available transitions whose mode is not Automatic.
    std::vector<StateTransition*> GetAvailableManualTransitions() const;
    /// Available transitions whose mode is not Manual.
    std::vector<StateTransition*> GetAvailableAutomaticTransitions() const;

    /// Leaves the current state (if any), enters `newState`, makes it current and
    /// listens to its available transitions. A null state is ignored. An exception from
    /// the exit or the entry is logged as an error and the switch is still finished, so
    /// the machine stays usable.
    void SetCurrentState(IStateBehaviour* newState);
    /// Takes the first due automatic transition of the current state, if any.
    void CheckAutomaticTransition();
    void SubscribeToTransitionChanges();
    void UnSubscribeToTransitionChanges();
    /// An available transition became due.
    void OnCurrentTransitionsValueChange(bool value);

private:
    IStateMachineDescription* _stateMachineDescription;
    IStateBehaviour* m_currentState = nullptr;
};

} // namespace Kestrelworks::Internal::GameState
