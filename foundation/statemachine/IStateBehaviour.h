#pragma once
// Something a game state does when it is entered, updated and left.
#include <string>

namespace Kestrelworks::Internal::GameState {

class IStateBehaviour {
public:
    virtual ~IStateBehaviour() = default;

    virtual const std::string& Name() const = 0;
    /// The state becomes current (called before the machine switches to it).
    virtual void OnEnterState() = 0;
    /// The state stops being current (called before the next state is entered).
    virtual void OnExitState() = 0;
    /// Once per frame while current (the manager's Update).
    virtual void OnUpdateState() = 0;
    /// Per physics step; the manager does not drive it.
    virtual void OnFixedUpdate() = 0;
};

} // namespace Kestrelworks::Internal::GameState
