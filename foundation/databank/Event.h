#pragma once
// The parameterless data-bank event. Not to be confused with the engine's code event
// template Engine::Event<Args...>: this one is a data asset raised by name.
#include "foundation/databank/BaseEvent.h"

namespace Kestrelworks::Internal::DataBank {

class Event : public BaseEvent {
public:
    /// Subscribe / unsubscribe parameterless handlers, filed under the asset's name:
    /// two event assets with the same name are one channel.
    Subscription<> OnInvoked() const { return Subscription<>(ChannelKey()); }

    /// Calls the parameterless handlers under the asset's name (not the untyped channel).
    void Invoke() override;
};

} // namespace Kestrelworks::Internal::DataBank
