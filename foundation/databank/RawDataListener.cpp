/*
 * Subscribes to the source's untyped change channel on enable and passes each value to m_event;
 * disable and destroy share one removal.
 */
#include "foundation/databank/RawDataListener.h"

#include <utility>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

void RawDataListener::OnEnable() {
    if (!m_data) return;
    m_data->OnRawValueChange().Add(this, &RawDataListener::OnRaiseEvents);
    // Kept apart from m_data, so the handler leaves the right source even if the field is
    // reassigned.
    _subscribed = m_data;
}

void RawDataListener::OnDisable() { Unsubscribe(); }

void RawDataListener::OnDestroy() { Unsubscribe(); }

void RawDataListener::OnRaiseEvents(UntypedValue value) { m_event.Invoke(std::move(value)); }

void RawDataListener::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed->OnRawValueChange().Remove(this, &RawDataListener::OnRaiseEvents);
    _subscribed = nullptr;
}

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
