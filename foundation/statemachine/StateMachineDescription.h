#pragma once
// A state machine as authored data: its transitions and starting state. The runner
// that plays it is attached at run time by the scene's StateMachineManager.
#include "engine/core/DataAsset.h"
#include "foundation/statemachine/IStateMachineDescription.h"
#include "foundation/statemachine/State.h"
#include "foundation/statemachine/StateTransition.h"

#include <memory>
#include <vector>

namespace Kestrelworks::Internal::GameState {

class StateMachineRunner;

class StateMachineDescription : public Engine::DataAsset, public IStateMachineDescription {
public:
    /// The transitions (authored; build them with AddTransition).
    std::vector<std::unique_ptr<StateTransition>> _stateTransitions;
    /// The starting state (authored).
    State* _startingState = nullptr;

    /// Attaches the runner that StartTransition reaches (write-only). The description
    /// does not keep it alive: once its manager is gone, requests are ignored.
    void Runner(std::weak_ptr<StateMachineRunner> runner) { _currentRunner = std::move(runner); }
    /// The runner attached now (kept aside while a second runtime attaches its own).
    const std::weak_ptr<StateMachineRunner>& RunnerInternal() const { return _currentRunner; }

    /// Requests a manual move to `newState`. Ignored when no runner is attached or no
    /// manual transition from the current state leads there.
    void StartTransition(State* newState);

    std::vector<IStateBehaviour*> States() const override;
    std::vector<StateTransition*> StateTransitions() const override;
    IStateBehaviour* StartingState() const override { return _startingState; }

    /// Appends a transition (authoring helper) and returns it.
    StateTransition& AddTransition(State* from, State* to, TransitionMode mode);

private:
    std::weak_ptr<StateMachineRunner> _currentRunner;
};

} // namespace Kestrelworks::Internal::GameState
