/*
 * Lists the authored states and transitions for a runner and passes manual move requests on to the
 * attached one. The returned vectors are fresh, but their pointers are non-owning.
 */
#include "foundation/statemachine/StateMachineDescription.h"

#include "foundation/statemachine/StateMachineRunner.h"

#include <algorithm>

namespace Kestrelworks::Internal::GameState {

void StateMachineDescription::StartTransition(State* newState) {
    // The lock keeps the runner alive for the whole request, even if a state handler releases the
    // manager's reference meanwhile.
    if (auto runner = _currentRunner.lock()) runner->StartTransition(newState);
}

std::vector<IStateBehaviour*> StateMachineDescription::States() const {
    // Built afresh on every call; a vector with first-mention order keeps it
    // deterministic where a pointer set would not be.
    std::vector<IStateBehaviour*> states;
    auto add = [&](State* state) {
        if (!state) return;
        IStateBehaviour* behaviour = state;
        if (std::find(states.begin(), states.end(), behaviour) == states.end()) states.push_back(behaviour);
    };
    for (const auto& transition : _stateTransitions) {
        if (!transition) continue;
        add(transition->startState);
        add(transition->endState);
    }
    // Added last: transitions A to B and B to A with start B give A, B, while an unmentioned start
    // is appended.
    add(_startingState);
    return states;
}

std::vector<StateTransition*> StateMachineDescription::StateTransitions() const {
    std::vector<StateTransition*> transitions;
    transitions.reserve(_stateTransitions.size());
    for (const auto& transition : _stateTransitions) {
        if (transition) transitions.push_back(transition.get());
    }
    return transitions;
}

StateTransition& StateMachineDescription::AddTransition(State* from, State* to, TransitionMode mode) {
    _stateTransitions.push_back(std::make_unique<StateTransition>(from, to, mode));
    // The reference stays valid as the list grows, because the vector moves only the owning
    // pointers.
    return *_stateTransitions.back();
}

} // namespace Kestrelworks::Internal::GameState
