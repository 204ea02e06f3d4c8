#pragma once
// Components that forward typed data-bank events to bound callback lists. The vector
// listeners also hand on each component of the payload, so that a float setter can be
// bound to one axis.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/databank/BasicEventListenerBase.h"
#include "foundation/databank/EventTypes.h"

#include <string>

namespace Kestrelworks::Internal::DataBank::BasicTypes {

/// A typed event listener whose only list receives the payload.
template <class T, class D>
class ForwardingEventListener : public BasicEventListenerBase<T, D> {
public:
    Engine::CallbackList<T> OnInvoked; ///< the payload of each raise

protected:
    void OnRaiseEvents(T value) override { OnInvoked.Invoke(value); }
};

class BoolEventListener : public ForwardingEventListener<bool, BoolEvent> {};
class IntEventListener : public ForwardingEventListener<int, IntEvent> {};
class FloatEventListener : public ForwardingEventListener<float, FloatEvent> {};
class StringEventListener : public ForwardingEventListener<std::string, StringEvent> {};
class QuaternionEventListener : public ForwardingEventListener<Engine::Quat, QuaternionEvent> {};

class Vector2EventListener : public ForwardingEventListener<Engine::Vec2, Vector2Event> {
public:
    Engine::CallbackList<float> OnInvokedWithX; ///< x of each payload, after OnInvoked
    Engine::CallbackList<float> OnInvokedWithY; ///< y of each payload

protected:
    void OnRaiseEvents(Engine::Vec2 value) override {
        OnInvoked.Invoke(value);
        OnInvokedWithX.Invoke(value.x);
        OnInvokedWithY.Invoke(value.y);
    }
};

class Vector3EventListener : public ForwardingEventListener<Engine::Vec3, Vector3Event> {
public:
    Engine::CallbackList<float> OnInvokedWithX; ///< x of each payload, after OnInvoked
    Engine::CallbackList<float> OnInvokedWithY; ///< y of each payload
    Engine::CallbackList<float> OnInvokedWithZ; ///< z of each payload

protected:
    void OnRaiseEvents(Engine::Vec3 value) override {
        OnInvoked.Invoke(value);
        OnInvokedWithX.Invoke(value.x);
        OnInvokedWithY.Invoke(value.y);
        OnInvokedWithZ.Invoke(value.z);
    }
};

} // namespace Kestrelworks::Internal::DataBank::BasicTypes
