#include "foundation/statemachine/State.h"

#include "engine/core/Guard.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::GameState {

// Index walks: a behaviour may be appended by a handler of an earlier one; it is then
// told as well. The list is authored and nothing removes from it at run time.

// A behaviour whose entry or exit throws is logged; the others are still told.
void State::OnEnterState() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (!stateBehaviours[i]) continue;
        Engine::Guarded(fmt::format("the entry of {} in state {}", stateBehaviours[i]->Name(), Name()),
                        [&] { stateBehaviours[i]->OnEnterState(); });
    }
}

void State::OnExitState() {
    for (std::size_t i = 0; i < stateBehaviours.size(); ++i) {
        if (!stateBehaviours[i]) continue;
        Engine::Guarded(fmt::format("the exit of {} in state {}", stateBehaviours[i]->Name(), Name()),
                        [&] { stateBehaviours[i]->OnExitState(); });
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
