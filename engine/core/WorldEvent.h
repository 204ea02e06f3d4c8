#pragma once
// A class-wide event whose handlers belong to the world: declared as a static member of
// the raising class, as any code event (`Character::Killed.Add(...)`), but its handler
// list is the current world's (World::OwnedInternal), made on first use and gone with
// the world. So a runtime that ends takes its subscriptions along, and the next one in
// the same process starts with none. Outside any world (unit tests of a single class) it
// falls back to a list of its own.
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <string_view>
#include <utility>

namespace Engine {

template <class E>
class PerWorldEvent {
public:
    PerWorldEvent() = default;
    PerWorldEvent(const PerWorldEvent&) = delete;
    PerWorldEvent& operator=(const PerWorldEvent&) = delete;

    /// The handler list of the current world (or the detached one when there is none).
    E& Current() const { return World::HasCurrent() ? World::Current().template OwnedInternal<E>(this) : detached_; }

    /// The handler list of `world`.
    E& In(World& world) const { return world.template OwnedInternal<E>(this); }

    template <class... A>
    void Add(A&&... args) const {
        Current().Add(std::forward<A>(args)...);
    }
    template <class... A>
    void Remove(A&&... args) const {
        Current().Remove(std::forward<A>(args)...);
    }
    void RemoveAll() const { Current().RemoveAll(); }
    template <class... A>
    void Invoke(A&&... args) const {
        Current().Invoke(std::forward<A>(args)...);
    }
    template <class... A>
    void InvokeGuarded(std::string_view where, A&&... args) const {
        Current().InvokeGuarded(where, std::forward<A>(args)...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        Current().Invoke(std::forward<A>(args)...);
    }
    std::size_t Count() const { return Current().Count(); }
    bool Contains(const HandlerKey& key) const { return Current().Contains(key); }

private:
    mutable E detached_;
};

/// A class-wide `Event<Args...>` owned by the current world.
template <class... Args>
using WorldEvent = PerWorldEvent<Event<Args...>>;

/// A class-wide `AtomicEvent<Args...>` owned by the current world.
template <class... Args>
using WorldAtomicEvent = PerWorldEvent<AtomicEvent<Args...>>;

} // namespace Engine
