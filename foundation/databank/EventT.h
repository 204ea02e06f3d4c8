#pragma once
// The data-bank event with one payload of type T (the kit's generic `Event<T>`; a
// class template cannot share the name of the parameterless `Event` in one namespace,
// so it is spelled `EventT<T>`).
//
// Raising calls the typed handlers under the asset's name, then the untyped handlers
// under the same name. For object events (T a pointer to a class, such as the
// character event's Character*) two more raises exist: from a scene object's
// component and from an engine object of the payload type.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "foundation/databank/BaseEvent.h"

#include <type_traits>
#include <utility>

namespace Kestrelworks::Internal::DataBank {

/// True for payloads that name an object: a pointer to a class.
template <class T>
concept ObjectPayload = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;

template <class T>
class EventT : public BaseEvent {
public:
    using PayloadType = T;

    T m_eventValue{}; ///< authored payload used by the parameterless Invoke

    /// Subscribe / unsubscribe handlers taking T, filed under the asset's name.
    Subscription<T> OnInvoked() const { return Subscription<T>(this->ChannelKey()); }

    /// Typed handlers under the asset's name with `value`, then the untyped ones. An
    /// exception from a typed handler stops the raise before the untyped channel.
    void Invoke(T value) {
        const ProviderKey& key = this->ChannelKey();
        EventProviderT<T>::Invoke(key, value);
        EventProviderT<UntypedValue>::Invoke(key, UntypedValue(std::move(value)));
    }
    /// The same with the authored payload.
    void Invoke() override { Invoke(m_eventValue); }

    /// Raises with `g`'s component of the payload type when `g` carries one; otherwise
    /// nothing. (The payload type must be complete where this is called.)
    void Invoke(Engine::SceneObject& g) requires ObjectPayload<T> {
        if (T component = g.GetComponent<std::remove_pointer_t<T>>()) Invoke(component);
    }
    /// Raises with `o` when it is an object of the payload type; otherwise nothing.
    void Invoke(Engine::Object* o) requires ObjectPayload<T> {
        if (T object = dynamic_cast<T>(o)) Invoke(object);
    }

protected:
    EventT() = default;
};

} // namespace Kestrelworks::Internal::DataBank
