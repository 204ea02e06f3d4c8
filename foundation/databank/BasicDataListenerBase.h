#pragma once
// Base of the components that forward changes of a typed observable value to bound
// callback lists.
//
// While the component is enabled (and `m_data` is set) its OnRaiseEvents is
// subscribed to the value's changes; disabling or destroying it unsubscribes.
// Enabling does not replay the current value. A listener without a value neither
// subscribes nor fails.
#include "engine/core/Component.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// `D` is an observable value of type `T` (a DataBankTyped<T> subclass).
template <class T, class D>
class BasicDataListenerBase : public Engine::Component {
public:
    D* m_data = nullptr; ///< the value listened to (authored)

protected:
    /// Called with the new value on each change while subscribed.
    virtual void OnRaiseEvents(T value) = 0;

    void OnEnable() override {
        if (!m_data) return;
        m_data->OnValueChange().Add(this, &BasicDataListenerBase::OnRaiseEvents);
        _subscribed = m_data;
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    // Unsubscribes from the asset it subscribed to, even if `m_data` was reassigned.
    void Unsubscribe() {
        if (!_subscribed) return;
        _subscribed->OnValueChange().Remove(this, &BasicDataListenerBase::OnRaiseEvents);
        _subscribed = nullptr;
    }

    D* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
