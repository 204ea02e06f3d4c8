#pragma once
// A signal held in a data asset, with or without a payload.
#include "foundation/databank/EventProvider.h"
#include "foundation/databank/ReferenceBase.h"
#include "foundation/databank/UntypedValue.h"

#include <optional>
#include <string>

namespace Kestrelworks::Internal::DataBank {

class BaseEvent : public ReferenceBase {
public:
    std::string Description; ///< authoring note; not read at run time

    /// Raises the event (with the authored payload for events that carry one).
    virtual void Invoke() = 0;

    /// Subscribe / unsubscribe handlers of every payload raised, in untyped form.
    /// Events file their channels under their asset name: every event asset of this
    /// name shares this channel. Parameterless events never raise it.
    Subscription<UntypedValue> OnRawInvoked() const { return Subscription<UntypedValue>(ChannelKey()); }

protected:
    BaseEvent() = default;

    /// The key of the channels under this asset's name, made on first use (an asset is
    /// named when it is created), so that raising it, often every frame, looks up no name.
    const ProviderKey& ChannelKey() const {
        if (!_channelKey) _channelKey.emplace(Name());
        return *_channelKey;
    }

private:
    mutable std::optional<ProviderKey> _channelKey;
};

} // namespace Kestrelworks::Internal::DataBank
