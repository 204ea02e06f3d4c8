#include "foundation/statemachine/State.h"

namespace Kestrelworks::Internal::GameState {

// Index walks: a behaviour may be appended by a handler of an earlier one; it is then
// told as well. The list is authored and nothing removes from it at run time.

void State::OnEnterState() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (stateBehaviours[i]) stateBehaviours[i]->OnEnterState();
    }
}

void State::OnExitState() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (stateBehaviours[i]) stateBehaviours[i]->OnExitState();
    }
}

void State::OnUpdateState() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (stateBehaviours[i]) stateBehaviours[i]->OnUpdateState();
    }
}

void State::OnFixedUpdate() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (stateBehaviours[i]) stateBehaviours[i]->OnFixedUpdate();
    }
}

} // namespace Kestrelworks::Internal::GameState
