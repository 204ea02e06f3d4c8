#pragma once
// Multicast lists of handlers. Handler identity is (receiver, operation); a list holds
// each handler once. Raising walks a snapshot, so handlers added or removed during a
// raise do not change it (a removed handler is still reached, an added one is not).
//
// The snapshot is the list itself, shared while a raise walks it: a change during a raise
// makes a new list and leaves the walked one as it was. `Event` changes its list in place
// when no raise holds it (most changes: a component subscribing as it wakes), so that a
// scene of thousands of subscribers does not copy their lists for each one that comes or
// goes. `AtomicEvent` always replaces the list whole, with a compare-and-swap loop, so that
// adding and removing stay safe if a second thread ever subscribes. A member operation is
// called through its key, without a callable object of its own: copying a list allocates
// nothing per handler.
//
// Exceptions, one rule per kind of raise: what the engine raises into game code (every
// bound callback list, and the engine's own events through InvokeGuarded) logs a
// handler's exception as an error and goes on to the next handler, as every other call
// the engine makes into game code does. A code event raised by game code (Invoke) stops
// at a throwing handler and the exception goes to the raiser, whose own engine boundary
// then logs it.
#include "engine/core/Guard.h"

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

/// Identity of a handler: the receiver's address and a key for the operation.
struct HandlerKey {
    const void* receiver = nullptr;
    std::array<unsigned char, 16> op{};
    const std::type_info* opType = nullptr;

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.receiver == b.receiver && a.op == b.op &&
               (a.opType == b.opType || (a.opType && b.opType && *a.opType == *b.opType));
    }

    /// Key of a member operation of `receiver`.
    template <class R, class M>
    static HandlerKey Member(const R* receiver, M member) {
        static_assert(sizeof(M) <= 16, "member pointer larger than expected");
        HandlerKey key;
        key.receiver = receiver;
        std::memcpy(key.op.data(), &member, sizeof(M));
        key.opType = &typeid(M);
        return key;
    }

    /// Key for a callable that has no operation of its own: `tag` tells two callables of
    /// the same receiver apart (any stable address, often the receiver itself).
    static HandlerKey Tagged(const void* receiver, const void* tag = nullptr) {
        HandlerKey key;
        key.receiver = receiver;
        std::memcpy(key.op.data(), &tag, sizeof(tag));
        key.opType = &typeid(void);
        return key;
    }
};

namespace Detail {

template <class... Args>
struct Handler {
    HandlerKey key;
    /// Set for a member operation, called through `key`'s receiver and operation.
    void (*member)(const HandlerKey&, Args...) = nullptr;
    /// Any other callable.
    std::function<void(Args...)> fn;

    void operator()(Args... args) const {
        if (member) {
            member(key, std::forward<Args>(args)...);
        } else {
            fn(std::forward<Args>(args)...);
        }
    }
};

/// Calls `key`'s operation, a `void (Base::*)(Args...)`, on its receiver, an `R`.
template <class R, class Base, class... Args>
void CallMember(const HandlerKey& key, Args... args) {
    void (Base::*op)(Args...) = nullptr;
    std::memcpy(&op, key.op.data(), sizeof(op));
    Base* base = static_cast<R*>(const_cast<void*>(key.receiver));
    (base->*op)(std::forward<Args>(args)...);
}

template <class... Args>
using HandlerList = std::vector<Handler<Args...>>;

template <class... Args>
std::shared_ptr<HandlerList<Args...>> With(const std::shared_ptr<const HandlerList<Args...>>& list,
                                           Handler<Args...> handler) {
    auto next = std::make_shared<HandlerList<Args...>>();
    if (list) {
        for (const auto& h : *list) {
            if (h.key == handler.key) return nullptr; // already there: no change
        }
        next->reserve(list->size() + 1);
        *next = *list;
    }
    next->push_back(std::move(handler));
    return next;
}

template <class... Args>
std::shared_ptr<HandlerList<Args...>> Without(const std::shared_ptr<const HandlerList<Args...>>& list,
                                              const HandlerKey& key) {
    if (!list) return nullptr;
    auto next = std::make_shared<HandlerList<Args...>>();
    bool found = false;
    for (const auto& h : *list) {
        if (!found && h.key == key) {
            found = true;
            continue;
        }
        next->push_back(h);
    }
    return found ? next : nullptr;
}

/// Storage policy: plain shared pointer swapped in place, or the list changed in place
/// while nothing else holds it.
template <class List>
class PlainSlot {
public:
    std::shared_ptr<const List> Load() const { return list_; }
    bool Exchange(const std::shared_ptr<const List>& expected, std::shared_ptr<List> next) {
        if (list_ != expected) return false;
        list_ = std::move(next);
        return true;
    }
    /// The list to change in place, or null while a raise holds it (or there is none).
    List* Unshared() { return list_ && list_.use_count() == 1 ? list_.get() : nullptr; }

private:
    std::shared_ptr<List> list_;
};

/// Storage policy: atomic shared pointer replaced by compare-and-swap.
#if defined(__cpp_lib_atomic_shared_ptr)
template <class List>
class AtomicSlot {
public:
    std::shared_ptr<const List> Load() const { return list_.load(); }
    bool Exchange(std::shared_ptr<const List> expected, std::shared_ptr<const List> next) {
        return list_.compare_exchange_strong(expected, std::move(next));
    }
    /// Never: another thread could be reading it.
    List* Unshared() { return nullptr; }

private:
    std::atomic<std::shared_ptr<const List>> list_;
};
#else
// The web build's libc++ has no atomic<shared_ptr> yet; its atomic free functions for
// shared_ptr do the same.
template <class List>
class AtomicSlot {
public:
    std::shared_ptr<const List> Load() const { return std::atomic_load(&list_); }
    bool Exchange(std::shared_ptr<const List> expected, std::shared_ptr<const List> next) {
        return std::atomic_compare_exchange_strong(&list_, &expected, std::move(next));
    }
    /// Never: another thread could be reading it.
    List* Unshared() { return nullptr; }

private:
    std::shared_ptr<const List> list_;
};
#endif

} // namespace Detail

template <template <class> class Slot, class... Args>
class BasicEvent {
    using List = Detail::HandlerList<Args...>;

public:
    /// Adds `receiver->member` unless it is already in the list.
    template <class R, class Base>
    void Add(R* receiver, void (Base::*member)(Args...)) {
        [[maybe_unused]] Base* base = receiver; // R must be a Base
        Detail::Handler<Args...> handler{
            HandlerKey::Member(receiver, member), &Detail::CallMember<R, Base, Args...>, {}};
        AddHandler(std::move(handler));
    }
    template <class R, class Base>
    void Remove(R* receiver, void (Base::*member)(Args...)) {
        Remove(HandlerKey::Member(receiver, member));
    }

    /// Adds a callable under an explicit identity.
    void Add(const HandlerKey& key, std::function<void(Args...)> fn) {
        AddHandler(Detail::Handler<Args...>{key, nullptr, std::move(fn)});
    }
    void Remove(const HandlerKey& key) {
        if (List* list = slot_.Unshared()) {
            for (auto it = list->begin(); it != list->end(); ++it) {
                if (it->key == key) {
                    list->erase(it);
                    return;
                }
            }
            return;
        }
        for (;;) {
            auto current = slot_.Load();
            auto next = Detail::Without(current, key);
            if (!next || slot_.Exchange(current, std::move(next))) return;
        }
    }
    void RemoveAll() {
        for (;;) {
            auto current = slot_.Load();
            if (!current || slot_.Exchange(current, nullptr)) return;
        }
    }

    /// Calls every handler of the current snapshot in the order they were added. An
    /// exception from a handler stops the walk and reaches the caller.
    void Invoke(Args... args) const {
        const auto snapshot = slot_.Load();
        if (!snapshot) return;
        for (const auto& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    /// Calls every handler of the current snapshot in the order they were added; an
    /// exception from one is logged as an error naming `where`, and the next one runs.
    void InvokeGuarded(std::string_view where, Args... args) const {
        const auto snapshot = slot_.Load();
        if (!snapshot) return;
        for (const auto& h : *snapshot) Guarded(where, [&] { h(args...); });
    }

    std::size_t Count() const {
        const auto snapshot = slot_.Load();
        return snapshot ? snapshot->size() : 0;
    }
    bool Contains(const HandlerKey& key) const {
        const auto snapshot = slot_.Load();
        if (!snapshot) return false;
        for (const auto& h : *snapshot) {
            if (h.key == key) return true;
        }
        return false;
    }

private:
    void AddHandler(Detail::Handler<Args...> handler) {
        if (List* list = slot_.Unshared()) {
            for (const auto& h : *list) {
                if (h.key == handler.key) return;
            }
            list->push_back(std::move(handler));
            return;
        }
        for (;;) {
            auto current = slot_.Load();
            auto next = Detail::With(current, handler);
            if (!next || slot_.Exchange(current, std::move(next))) return;
        }
    }

    Slot<List> slot_;
};

/// Code event: a static member of the raising class with Add/Remove.
template <class... Args>
using Event = BasicEvent<Detail::PlainSlot, Args...>;

/// Code event whose subscription is a compare-and-swap of an immutable list.
template <class... Args>
using AtomicEvent = BasicEvent<Detail::AtomicSlot, Args...>;

/// A bound callback list: an authored field that `content/` fills with calls on other
/// components; handlers may also be added at run time.
template <class... Args>
class CallbackList : public Event<Args...> {
public:
    using Event<Args...>::Add;
    /// Calls every callback in order; one that throws is logged and the next one runs.
    void Invoke(Args... args) const { this->InvokeGuarded("a callback list", args...); }
    void operator()(Args... args) const { Invoke(args...); }
    /// Adds an anonymous callable; it can only be removed with RemoveAllListeners.
    void AddListener(std::function<void(Args...)> fn) {
        this->Add(HandlerKey::Tagged(this, reinterpret_cast<const void*>(++anonymous_)), std::move(fn));
    }
    template <class R, class Base>
    void AddListener(R* receiver, void (Base::*member)(Args...)) {
        this->Add(receiver, member);
    }
    template <class R, class Base>
    void RemoveListener(R* receiver, void (Base::*member)(Args...)) {
        this->Remove(receiver, member);
    }
    void RemoveAllListeners() { this->RemoveAll(); }

private:
    std::uintptr_t anonymous_ = 0;
};

} // namespace Engine
