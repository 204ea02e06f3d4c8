#pragma once
// The scene component that runs the game's state machine: it creates the runner for
// its description when it starts (before its first frame) and steps it every frame.
// It issues no physics-step call, so states' OnFixedUpdate is not driven.
#include "engine/core/Component.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "foundation/statemachine/StateMachineRunner.h"

#include <memory>

namespace Kestrelworks::Internal::GameState {

class StateMachineManager : public Engine::Component {
public:
    StateMachineDescription* description = nullptr; ///< the machine to run (authored)

    /// The runner, once started; null before Start or without a description.
    StateMachineRunner* Runner() const { return _runner.get(); }

    void Update() override;

protected:
    /// Creates the runner (its starting state is entered here) and attaches it to the
    /// description so that the description's StartTransition reaches it.
    void Start() override;
    /// Releases the runner: it stops listening, and the description's requests are
    /// ignored from then on.
    void OnDestroy() override;

private:
    std::shared_ptr<StateMachineRunner> _runner;
};

} // namespace Kestrelworks::Internal::GameState
