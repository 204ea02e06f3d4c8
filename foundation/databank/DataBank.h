#pragma once
// An observable value held in a data asset, seen without its type.
#include "foundation/databank/EventProvider.h"
#include "foundation/databank/ReferenceBase.h"
#include "foundation/databank/UntypedValue.h"

#include <string>

namespace Kestrelworks::Internal::DataBank {

class DataBank : public ReferenceBase {
public:
    bool SaveRuntimeEditorChanges = false; ///< authoring option; nothing reads it at run time
    bool AllowChangesInDrawer = true;      ///< authoring option; nothing reads it at run time

    /// The name shown for the value (the asset's name for every typed value).
    virtual std::string DisplayName() const = 0;
    /// The current value in untyped form. Throws MissingKeyError when no value was
    /// ever stored (an asset that was never enabled).
    virtual UntypedValue RawValue() const = 0;

    /// The text form of RawValue; empty when it is absent.
    std::string ToString() const;

    /// Subscribe / unsubscribe handlers of every change, in untyped form. Changes reach
    /// them through the untyped store, so only a change of the untyped value is told.
    Subscription<UntypedValue> OnRawValueChange() const { return Subscription<UntypedValue>(ChannelKey()); }

protected:
    DataBank() = default;
    /// Observable values file their store entry and channels under their own identity.
    ProviderKey ChannelKey() const { return ProviderKey::Of(static_cast<const Engine::DataAsset*>(this)); }
};

} // namespace Kestrelworks::Internal::DataBank
