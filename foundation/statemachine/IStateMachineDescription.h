#pragma once
// What a state-machine runner needs from its description.
#include "foundation/statemachine/IStateBehaviour.h"

#include <vector>

namespace Kestrelworks::Internal::GameState {

class StateTransition;

class IStateMachineDescription {
public:
    virtual ~IStateMachineDescription() = default;

    /// Every state the description mentions, each once, in first-mention order.
    virtual std::vector<IStateBehaviour*> States() const = 0;
    /// The transitions, in authored order (the order automatic moves are tried in).
    virtual std::vector<StateTransition*> StateTransitions() const = 0;
    /// The state entered at start-up; may be absent.
    virtual IStateBehaviour* StartingState() const = 0;
};

} // namespace Kestrelworks::Internal::GameState
