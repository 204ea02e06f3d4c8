#pragma once
// What the two listener families share: a component that, while enabled and given a
// source, subscribes its OnRaiseEvents to one channel of that source, and unsubscribes
// from the very source it subscribed to when disabled or destroyed. The data family
// listens to a value's changes (BasicDataListenerBase, `m_data`), the event family to an
// event's raises (BasicEventListenerBase, `m_event`); they differ only in the source's
// type, its authored field and the channel.
#include "engine/core/Component.h"

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// `D` is the source asset, `Channel` its member giving the subscription that carries `T`.
template <class T, class D, auto Channel>
class SourceListener : public Engine::Component {
protected:
    /// Called with each value the channel carries while subscribed.
    virtual void OnRaiseEvents(T value) = 0;
    /// The authored source, or null (then nothing subscribes and nothing fails).
    virtual D* Source() const = 0;

    void OnEnable() override {
        D* source = Source();
        if (!source) return;
        (source->*Channel)().Add(this, &SourceListener::OnRaiseEvents);
        _subscribed = source;
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    // Unsubscribes from the source it subscribed to, even if the authored field was
    // reassigned meanwhile: a handler left behind would call into a destroyed component.
    void Unsubscribe() {
        if (!_subscribed) return;
        (_subscribed->*Channel)().Remove(this, &SourceListener::OnRaiseEvents);
        _subscribed = nullptr;
    }

    D* _subscribed = nullptr;
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
