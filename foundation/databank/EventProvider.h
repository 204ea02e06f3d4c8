#pragma once
// The process-wide subscription registries of the data bank.
//
//   EventProvider          key -> set of parameterless handlers
//   EventProviderT<T>      key -> set of handlers taking one T (one registry per T)
//
// The parameterless and the typed registry share one class template; in C++ a class
// template cannot share its name with a class in the same namespace, so the typed
// registry (the kit's generic `EventProvider<T>`) is spelled `EventProviderT<T>`.
//
// Keys are names (events) or object identities (observable values), see ProviderKey.
// Each key holds a set in which every handler appears once. Raising walks a copy taken
// at the start of the raise: a handler removed during the raise is still reached, one
// added during it is not. The registries are created on first use and never emptied
// (an emptied set stays filed under its key). Main thread only; nothing is locked.
#include "engine/core/Event.h"
#include "foundation/databank/Handler.h"
#include "foundation/databank/ProviderKey.h"
#include "foundation/databank/RegistryResets.h"

#include <cstddef>
#include <map>
#include <utility>

namespace Kestrelworks::Internal::DataBank {

namespace Detail {

template <class... Args>
class SubscriptionRegistry {
public:
    /// Adds `handler` to the set under `key`, creating the set on first use; a handler
    /// that is already there (same receiver and operation) is not added again.
    static void RegisterEvent(const ProviderKey& key, Handler<Args...> handler) {
        Sets()[key].Add(handler.key, std::move(handler.fn));
    }
    /// Same behaviour as RegisterEvent (the kit keeps a variant without its debug trace).
    static void RegisterEvent_NoDebug(const ProviderKey& key, Handler<Args...> handler) {
        RegisterEvent(key, std::move(handler));
    }
    /// Removes the handler with this identity from the set under `key`, if it is there.
    static void UnregisterEvent(const ProviderKey& key, const Engine::HandlerKey& handler) {
        auto& sets = Sets();
        if (auto it = sets.find(key); it != sets.end()) it->second.Remove(handler);
    }
    static void UnregisterEvent(const ProviderKey& key, const Handler<Args...>& handler) {
        UnregisterEvent(key, handler.key);
    }
    /// Calls every handler of a copy of the set under `key` once; nothing when the key
    /// has no set. An exception from a handler stops the walk and reaches the caller.
    static void Invoke(const ProviderKey& key, Args... args) {
        auto& sets = Sets();
        auto it = sets.find(key);
        if (it == sets.end()) return;
        // Engine::Event raises a snapshot of its immutable list: the copy the walk needs.
        it->second.Invoke(std::forward<Args>(args)...);
    }

    /// Handlers currently under `key` (0 when it has none or no set).
    static std::size_t HandlerCount(const ProviderKey& key) {
        const auto& sets = Sets();
        auto it = sets.find(key);
        return it == sets.end() ? 0 : it->second.Count();
    }
    /// True once a set has been filed under `key` (it stays when emptied).
    static bool HasSet(const ProviderKey& key) { return Sets().count(key) != 0; }

private:
    // A std::map keeps its nodes in place, so a handler that subscribes under a new key
    // while a raise of another key is walking does not move the set being raised.
    static std::map<ProviderKey, Engine::Event<Args...>>& Sets() {
        static std::map<ProviderKey, Engine::Event<Args...>> sets = [] {
            RegistryResets::Add([] { Sets().clear(); },
                                [] {
                                    static std::map<ProviderKey, Engine::Event<Args...>> aside;
                                    Sets().swap(aside);
                                });
            return std::map<ProviderKey, Engine::Event<Args...>>{};
        }();
        return sets;
    }
};

} // namespace Detail

/// Registry of parameterless handlers (events without payload).
using EventProvider = Detail::SubscriptionRegistry<>;

/// Registry of handlers taking one T: typed events by name, observable values by
/// identity; `EventProviderT<UntypedValue>` is the untyped channel of both.
template <class T>
using EventProviderT = Detail::SubscriptionRegistry<T>;

/// The subscribe / unsubscribe side of one channel, handed out by assets as their
/// `OnInvoked`, `OnValueChange`, `OnRawValueChange` and `OnRawInvoked`:
///   intData.OnValueChange().Add(this, &Hud::OnSecondsChanged);
template <class... Args>
class Subscription {
public:
    explicit Subscription(ProviderKey key) : _key(std::move(key)) {}

    void Add(Handler<Args...> handler) const {
        Detail::SubscriptionRegistry<Args...>::RegisterEvent(_key, std::move(handler));
    }
    template <class R, class Base>
    void Add(R* receiver, void (Base::*member)(Args...)) const {
        Add(Handler<Args...>::Of(receiver, member));
    }
    void Remove(const Engine::HandlerKey& handler) const {
        Detail::SubscriptionRegistry<Args...>::UnregisterEvent(_key, handler);
    }
    void Remove(const Handler<Args...>& handler) const { Remove(handler.key); }
    template <class R, class Base>
    void Remove(R* receiver, void (Base::*member)(Args...)) const {
        Remove(Engine::HandlerKey::Member(receiver, member));
    }

    /// Handlers subscribed to this channel right now.
    std::size_t Count() const { return Detail::SubscriptionRegistry<Args...>::HandlerCount(_key); }
    const ProviderKey& Key() const { return _key; }

private:
    ProviderKey _key;
};

} // namespace Kestrelworks::Internal::DataBank
