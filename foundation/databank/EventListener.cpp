#include "foundation/databank/EventListener.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

void EventListener::OnEnable() {
    // Unlike the other listeners this one has no "unassigned" mode: a missing event
    // means the scene binding is broken, which the author needs to hear about.
    if (!m_event) {
        Engine::Log::Error(fmt::format("EventListener on '{}' has no event assigned", gameObject().Name()));
        return;
    }
    m_event->OnInvoked().Add(this, &EventListener::OnRaiseEvents);
    _subscribed = m_event;
}

void EventListener::OnDisable() { Unsubscribe(); }

void EventListener::OnDestroy() { Unsubscribe(); }

void EventListener::OnRaiseEvents() { OnInvoked.Invoke(); }

void EventListener::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed->OnInvoked().Remove(this, &EventListener::OnRaiseEvents);
    _subscribed = nullptr;
}

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
