#pragma once
// A condition of an automatic transition: a bool that tells when it flips.
#include "engine/core/Event.h"
#include "foundation/databank/Handler.h"

namespace Kestrelworks::Internal::GameState {

class IStateMachineTransitionCompare {
public:
    virtual ~IStateMachineTransitionCompare() = default;

    /// Whether the condition holds now.
    virtual bool Value() const = 0;
    /// Subscribe / unsubscribe a handler of `onValueChangeEvent` (called with the new
    /// Value when it flips).
    virtual void AddOnValueChangeEvent(DataBank::Handler<bool> handler) = 0;
    virtual void RemoveOnValueChangeEvent(const Engine::HandlerKey& handler) = 0;
    /// Takes the current Value as the last known one and starts observing the data.
    virtual void Initialize() = 0;
};

} // namespace Kestrelworks::Internal::GameState
