/*
 * Subscribes to the event's untyped channel on enable and passes each payload to OnInvoked;
 * disable and destroy share one removal.
 */
#include "foundation/databank/RawEventListener.h"

#include <utility>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

void RawEventListener::OnEnable() {
    if (!m_event) return;
    m_event->OnRawInvoked().Add(this, &RawEventListener::OnRaiseEvents);
    _subscribed = m_event;
}

void RawEventListener::OnDisable() { Unsubscribe(); }

void RawEventListener::OnDestroy() { Unsubscribe(); }

void RawEventListener::OnRaiseEvents(UntypedValue value) { OnInvoked.Invoke(std::move(value)); }

void RawEventListener::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed->OnRawInvoked().Remove(this, &RawEventListener::OnRaiseEvents);
    // Cleared so that a destroy following a disable finds nothing to remove.
    _subscribed = nullptr;
}

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
