#include "foundation/statemachine/StateMachineManager.h"

namespace Kestrelworks::Internal::GameState {

void StateMachineManager::Start() {
    if (!description) return;
    _runner = std::make_shared<StateMachineRunner>(*description);
    description->Runner(_runner);
}

void StateMachineManager::Update() {
    if (_runner) _runner->Update();
}

void StateMachineManager::OnDestroy() {
    // The description is an asset that outlives the scene; a runner left behind would
    // keep reacting to its transitions for a manager that no longer exists.
    _runner.reset();
}

} // namespace Kestrelworks::Internal::GameState
