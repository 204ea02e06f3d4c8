#pragma once
// A signal held in a data asset, with or without a payload.
#include "foundation/databank/EventProvider.h"
#include "foundation/databank/ReferenceBase.h"
#include "foundation/databank/UntypedValue.h"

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
    Subscription<UntypedValue> OnRawInvoked() const { return Subscription<UntypedValue>(ProviderKey(Name())); }

protected:
    BaseEvent() = default;
};

} // namespace Kestrelworks::Internal::DataBank
