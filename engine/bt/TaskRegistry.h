#pragma once
// The game's side of task binding: member functions of the owner registered under the
// names the tree scripts use.
//
//     Engine::BT::TaskRegistry<Enemy> tasks;
//     tasks.Bool("IsAlive", &Enemy::IsAlive)
//          .Bool("RandomChance", {"chance"}, &Enemy::RandomChance)
//          .Void("FleeClosestEnemyForSeconds", {"minDuration", "maxDuration"},
//                &Enemy::FleeClosestEnemyForSeconds);
//
// A Bool task succeeds when it returns true and fails when it returns false, in the same
// tick. A Void task runs (Running) until it calls Task::Current().Succeed() or Fail();
// until then it is called again on every tick.
//
// The parameter types are taken from the function; they may also be spelled out, as in
// `tasks.Void<float>("MoveToTarget", {"speed"}, &Enemy::MoveToTarget)`.
//
// Parameters may be bool, int, float, double, const std::string& or std::string_view,
// or an enum registered with Enum() beforehand. Their values are written in the script as
// attributes named after `argNames` and parsed once, when the script is loaded.
#include "engine/bt/TaskCatalog.h"

#include <cassert>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::BT {

template <class Owner>
class TaskRegistry : public TaskCatalog {
public:
    using ArgNames = std::vector<std::string>;

    TaskRegistry() : TaskCatalog(typeid(Owner)) {}

    /// A condition: `fn` returns true (Success) or false (Failure). `C` is Owner or a base.
    template <class... P, class C>
    TaskRegistry& Bool(std::string name, ArgNames argNames, bool (C::*fn)(P...)) {
        return Add<bool, P...>(std::move(name), std::move(argNames), fn);
    }
    template <class... P, class C>
    TaskRegistry& Bool(std::string name, ArgNames argNames, bool (C::*fn)(P...) const) {
        return Add<bool, P...>(std::move(name), std::move(argNames), fn);
    }
    template <class C>
    TaskRegistry& Bool(std::string name, bool (C::*fn)()) {
        return Add<bool>(std::move(name), {}, fn);
    }
    template <class C>
    TaskRegistry& Bool(std::string name, bool (C::*fn)() const) {
        return Add<bool>(std::move(name), {}, fn);
    }

    /// An action that may take several ticks: it ends when it calls Succeed or Fail on
    /// Task::Current(), and is Running until then.
    template <class... P, class C>
    TaskRegistry& Void(std::string name, ArgNames argNames, void (C::*fn)(P...)) {
        return Add<void, P...>(std::move(name), std::move(argNames), fn);
    }
    template <class... P, class C>
    TaskRegistry& Void(std::string name, ArgNames argNames, void (C::*fn)(P...) const) {
        return Add<void, P...>(std::move(name), std::move(argNames), fn);
    }
    template <class C>
    TaskRegistry& Void(std::string name, void (C::*fn)()) {
        return Add<void>(std::move(name), {}, fn);
    }
    template <class C>
    TaskRegistry& Void(std::string name, void (C::*fn)() const) {
        return Add<void>(std::move(name), {}, fn);
    }

    /// Lets scripts write values of enum `E` by name. Register before the tasks using it.
    template <class E>
    TaskRegistry& Enum(std::string typeName, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumTable table{std::move(typeName), {}};
        for (const auto& [n, v] : values) table.values.emplace_back(n, static_cast<long long>(v));
        AddEnum(typeid(E), std::move(table));
        return *this;
    }

private:
    template <class R, class... P, class Fn>
    TaskRegistry& Add(std::string name, ArgNames argNames, Fn fn) {
        static_assert(std::is_base_of_v<typename MemberClass<Fn>::Type, Owner>,
                      "a task is a member function of the owner or of one of its bases");
        assert(argNames.size() == sizeof...(P) && "one argument name per parameter of the task");
        assert(fn != nullptr && "a task needs a function");
        if (argNames.size() != sizeof...(P) || fn == nullptr) return *this;
        std::vector<ArgDescription> descriptions;
        std::size_t i = 0;
        ((descriptions.push_back(ArgDescription{std::move(argNames[i]), ArgType<P>::kKind, EnumTypeOf<P>()}), ++i),
         ...);
        AddTask(std::make_shared<MemberTaskBinding<Owner, Fn, R, P...>>(std::move(name), std::move(descriptions), fn));
        return *this;
    }

    template <class Fn>
    struct MemberClass;
    template <class R, class C, class... A>
    struct MemberClass<R (C::*)(A...)> {
        using Type = C;
    };
    template <class R, class C, class... A>
    struct MemberClass<R (C::*)(A...) const> {
        using Type = C;
    };

    template <class P>
    static const std::type_info* EnumTypeOf() {
        using Plain = std::remove_cvref_t<P>;
        if constexpr (std::is_enum_v<Plain>)
            return &typeid(Plain);
        else
            return nullptr;
    }
};

} // namespace Engine::BT
