#pragma once
// Base of the components that forward changes of a typed observable value to bound
// callback lists.
//
// While the component is enabled (and `m_data` is set) its OnRaiseEvents is
// subscribed to the value's changes; disabling or destroying it unsubscribes.
// Enabling does not replay the current value. A listener without a value neither
// subscribes nor fails.
#include "foundation/databank/SourceListener.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// `D` is an observable value of type `T` (a DataBankTyped<T> subclass).
template <class T, class D>
class BasicDataListenerBase : public SourceListener<T, D, &D::OnValueChange> {
public:
    D* m_data = nullptr; ///< the value listened to (authored)

protected:
    D* Source() const override { return m_data; }
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
