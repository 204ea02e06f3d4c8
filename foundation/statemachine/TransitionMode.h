#pragma once
// Who may take a transition between game states.

namespace Kestrelworks::Internal::GameState {

enum class TransitionMode : int {
    Automatic = 0,          ///< taken by itself when its conditions become due
    Manual = 1,             ///< taken only on request (StartTransition)
    AutomaticAndManual = 2, ///< both
};

} // namespace Kestrelworks::Internal::GameState
