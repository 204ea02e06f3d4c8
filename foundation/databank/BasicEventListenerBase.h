#pragma once
// Base of the components that forward a typed event to bound callback lists.
//
// While the component is enabled (and `m_event` is set) its OnRaiseEvents is
// subscribed to the event; disabling or destroying it unsubscribes. Enabling does not
// replay anything. A listener without an event neither subscribes nor fails.
#include "foundation/databank/SourceListener.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// `D` is an event asset with a payload `T` (an EventT<T> subclass).
template <class T, class D>
class BasicEventListenerBase : public SourceListener<T, D, &D::OnInvoked> {
public:
    D* m_event = nullptr; ///< the event listened to (authored)

protected:
    D* Source() const override { return m_event; }
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
