#pragma once
// A handler of a data-bank channel: a callable with an identity. Two handlers are the
// same when they have the same receiver and the same operation, so subscribing a
// component's operation twice keeps one entry and one removal takes it out.
#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace Kestrelworks::Internal::DataBank {

template <class... Args>
struct Handler {
    Engine::HandlerKey key;          ///< identity: (receiver, operation)
    std::function<void(Args...)> fn; ///< what a raise calls

    /// The operation `member` of `receiver`. The receiver must outlive its subscription.
    template <class R, class Base>
    static Handler Of(R* receiver, void (Base::*member)(Args...)) {
        Base* base = receiver;
        return Handler{Engine::HandlerKey::Member(receiver, member),
                       [base, member](Args... args) { (base->*member)(std::forward<Args>(args)...); }};
    }

    /// A callable with an explicit identity: `tag` tells two callables of one receiver
    /// apart (any stable address).
    static Handler Tagged(const void* receiver, const void* tag, std::function<void(Args...)> fn) {
        return Handler{Engine::HandlerKey::Tagged(receiver, tag), std::move(fn)};
    }
};

} // namespace Kestrelworks::Internal::DataBank
