#pragma once
// A typed observable value: the current value lives in the process-wide store under
// this asset; subscribers hear of real changes only, synchronously, before the setter
// returns.
#include "foundation/databank/DataBank.h"
#include "foundation/databank/DataProvider.h"

#include <string>
#include <utility>

namespace Kestrelworks::Internal::DataBank {

template <class T>
class DataBankTyped : public DataBank {
public:
    using ValueType = T;

    T m_editorValue{}; ///< authored initial value; the store starts from it on enabling

    /// The current value. Throws MissingKeyError if the asset was never enabled.
    T Value() const { return DataProvider<T>::GetValue(Key()); }
    /// Stores `value`; when it differs from the current one, every subscriber of
    /// OnValueChange (and then of the untyped channel) is called before this returns.
    void Value(T value) { DataProvider<T>::SetValue(Key(), std::move(value)); }

    /// Subscribe / unsubscribe handlers of changes (called with the new value).
    Subscription<T> OnValueChange() const { return Subscription<T>(ChannelKey()); }

    std::string DisplayName() const override { return Name(); }
    UntypedValue RawValue() const override { return UntypedValue(Value()); }

    /// Start-up: the value starts from (or, on a later enabling, returns to) the
    /// authored value, and the asset mirrors every later change into the untyped store.
    void OnEnableAsset() override {
        DataProvider<T>::SetValue(Key(), m_editorValue);
        // Registered after the first store: a first load announces nothing anywhere.
        DataProvider<T>::RegisterOnValueChange(Key(), Handler<T>::Of(this, &DataBankTyped::ForwardUntyped));
    }

protected:
    DataBankTyped() = default;

private:
    const Engine::DataAsset* Key() const { return this; }
    void ForwardUntyped(T value) { DataProvider<UntypedValue>::SetValue(Key(), UntypedValue(std::move(value))); }
};

} // namespace Kestrelworks::Internal::DataBank
