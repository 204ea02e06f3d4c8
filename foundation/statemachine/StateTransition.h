#pragma once
// A move between two game states, authored inside a state-machine description.
#include "engine/core/Event.h"
#include "foundation/statemachine/IStateMachineTransitionCompare.h"
#include "foundation/statemachine/TransitionMode.h"

#include <memory>
#include <vector>

namespace Kestrelworks::Internal::GameState {

class State;

class StateTransition {
public:
    StateTransition() = default;
    StateTransition(State* from, State* to, TransitionMode mode)
        : startState(from), endState(to), transitionMode(mode) {}
    // Conditions and runners subscribe with this transition's address.
    StateTransition(const StateTransition&) = delete;
    StateTransition& operator=(const StateTransition&) = delete;

    State* startState = nullptr;                               ///< state the transition leaves
    State* endState = nullptr;                                 ///< state it enters
    TransitionMode transitionMode = TransitionMode::Automatic; ///< who may take it
    /// Conditions of an automatic move; the transition is due when any one holds.
    std::vector<std::unique_ptr<IStateMachineTransitionCompare>> transitionConditions;
    /// Raised with true when a condition flipped and the transition is due.
    Engine::Event<bool> OnStateChanged;

    /// True when at least one condition holds; false with no conditions.
    bool ShouldTransition() const;

    /// Initialises every condition in list order and listens to its flips.
    void Initialize();

    /// A condition flipped: raises OnStateChanged(true) when the transition is due.
    void OnTransitionStateChange(bool value);

    /// Adds a condition (authoring helper) and returns it.
    template <class C>
    C& AddCondition() {
        auto condition = std::make_unique<C>();
        C& ref = *condition;
        transitionConditions.push_back(std::move(condition));
        return ref;
    }
};

} // namespace Kestrelworks::Internal::GameState
