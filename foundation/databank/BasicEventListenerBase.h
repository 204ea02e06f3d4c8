#pragma once
// Base of the components that forward a typed event to bound callback lists.
//
// While the component is enabled (and `m_event` is set) its OnRaiseEvents is
// subscribed to the event; disabling or destroying it unsubscribes. Enabling does not
// replay anything. A listener without an event neither subscribes nor fails.
#include "engine/core/Component.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// `D` is an event asset with a payload `T` (an EventT<T> subclass).
template <class T, class D>
class BasicEventListenerBase : public Engine::Component {
public:
    D* m_event = nullptr; ///< the event listened to (authored)

protected:
    /// Called with each payload raised while subscribed.
    virtual void OnRaiseEvents(T value) = 0;

    void OnEnable() override {
        if (!m_event) return;
        m_event->OnInvoked().Add(this, &BasicEventListenerBase::OnRaiseEvents);
        _subscribed = m_event;
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    // Unsubscribes from the asset it subscribed to, even if `m_event` was reassigned
    // meanwhile: a handler left behind would call into a destroyed component.
    void Unsubscribe() {
        if (!_subscribed) return;
        _subscribed->OnInvoked().Remove(this, &BasicEventListenerBase::OnRaiseEvents);
        _subscribed = nullptr;
    }

    D* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
