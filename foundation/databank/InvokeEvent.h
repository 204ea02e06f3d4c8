#pragma once
// A component that raises a typed data-bank event with a value handed to it: the
// target of a callback list that should turn a change into an event.
#include "engine/core/Component.h"
#include "foundation/databank/EventTypes.h"

namespace Tumbledome {

/// `TEvent` is an event asset with payload `TValue` (an EventT<TValue> subclass).
template <class TEvent, class TValue>
class InvokeEvent : public Engine::Component {
public:
    TEvent* ev = nullptr; ///< the event raised (authored)

    // Keeps the component's delayed call `Invoke(fn, seconds)` visible beside ours.
    using Engine::Component::Invoke;

    /// Raises `ev` with `value`; nothing when no event is assigned.
    void Invoke(TValue value) {
        if (ev) ev->Invoke(value);
    }
};

class InvokeBoolEvent : public InvokeEvent<Kestrelworks::Internal::DataBank::BasicTypes::BoolEvent, bool> {};

} // namespace Tumbledome
