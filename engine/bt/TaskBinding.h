#pragma once
// How a task name of a tree script reaches an operation of the tree's owner: the
// argument list (names and types), parsing of the written values once at load time, and
// the call itself with the parsed values. TaskRegistry makes these from member functions.
#include "engine/bt/Status.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine::BT {

class TaskCatalog;

/// The kinds of literal a script may pass to a task.
enum class ArgKind : unsigned char { Bool, Int, Float, Double, String, Enum };

/// One declared argument of a task.
struct ArgDescription {
    std::string name; ///< attribute name in the script
    ArgKind kind = ArgKind::String;
    const std::type_info* enumType = nullptr; ///< for ArgKind::Enum: the enum's type
};

/// Parsed argument values of one task node; made once at load, read on every tick.
class ArgValues {
public:
    virtual ~ArgValues() = default;
};

/// A task the scripts can call by name.
class TaskBinding {
public:
    TaskBinding(std::string name, bool runsOverTicks, std::vector<ArgDescription> args)
        : name_(std::move(name)), runsOverTicks_(runsOverTicks), args_(std::move(args)) {}
    virtual ~TaskBinding() = default;

    const std::string& Name() const { return name_; }
    /// True for tasks returning nothing: they run until they call Succeed or Fail.
    bool RunsOverTicks() const { return runsOverTicks_; }
    const std::vector<ArgDescription>& Args() const { return args_; }

    /// Parses the written values, `texts[i]` for Args()[i]. Returns null after adding one
    /// text to `problems` for each value that does not parse.
    virtual std::unique_ptr<const ArgValues> Parse(const std::vector<std::string_view>& texts,
                                                   const TaskCatalog& catalog,
                                                   std::vector<std::string>& problems) const = 0;
    /// Calls the task on `owner` (the object the tree was made for) with values made by
    /// Parse. A bool task gives Success or Failure; a void task gives Running.
    virtual Status Invoke(void* owner, const ArgValues& values) const = 0;

private:
    std::string name_;
    bool runsOverTicks_;
    std::vector<ArgDescription> args_;
};

// --- argument parsing ----------------------------------------------------------------

/// Literal parsers shared by every task; each accepts the whole text or nothing.
bool ParseBoolArg(std::string_view text, bool& out);
bool ParseIntArg(std::string_view text, int& out);
bool ParseFloatArg(std::string_view text, float& out);
bool ParseDoubleArg(std::string_view text, double& out);
/// An enum literal by one of the names registered for `type` in `catalog`.
bool ParseEnumArg(std::string_view text, const std::type_info& type, const TaskCatalog& catalog, long long& out);
/// What a value of the argument should look like ("a float", "one of Calm, Angry").
std::string DescribeArg(const ArgDescription& description, const TaskCatalog& catalog);

/// How a parameter type of a task is stored and handed over.
template <class P>
struct ArgType {
    using Plain = std::remove_cvref_t<P>;
    static_assert(!std::is_same_v<P, std::string>,
                  "take text arguments as const std::string& or std::string_view: a string passed "
                  "by value would be copied on every tick");
    static_assert(!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "task arguments are literals of the script: they cannot be written to");
    static_assert(std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> || std::is_same_v<Plain, float> ||
                      std::is_same_v<Plain, double> || std::is_same_v<Plain, std::string> ||
                      std::is_same_v<Plain, std::string_view> || std::is_enum_v<Plain>,
                  "task arguments are bool, int, float, double, text or a registered enum");

    using Stored = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;

    static constexpr ArgKind kKind = std::is_same_v<Plain, bool>     ? ArgKind::Bool
                                     : std::is_same_v<Plain, int>    ? ArgKind::Int
                                     : std::is_same_v<Plain, float>  ? ArgKind::Float
                                     : std::is_same_v<Plain, double> ? ArgKind::Double
                                     : std::is_enum_v<Plain>         ? ArgKind::Enum
                                                                     : ArgKind::String;

    static bool Parse(std::string_view text, const TaskCatalog& catalog, Stored& out) {
        if constexpr (std::is_same_v<Plain, bool>) {
            return ParseBoolArg(text, out);
        } else if constexpr (std::is_same_v<Plain, int>) {
            return ParseIntArg(text, out);
        } else if constexpr (std::is_same_v<Plain, float>) {
            return ParseFloatArg(text, out);
        } else if constexpr (std::is_same_v<Plain, double>) {
            return ParseDoubleArg(text, out);
        } else if constexpr (std::is_enum_v<Plain>) {
            long long value = 0;
            if (!ParseEnumArg(text, typeid(Plain), catalog, value)) return false;
            out = static_cast<Plain>(value);
            return true;
        } else {
            out.assign(text.data(), text.size());
            return true;
        }
    }
};

template <class... Stored>
class ArgValuesOf final : public ArgValues {
public:
    std::tuple<Stored...> values;
};

/// A member function of the owner (or of one of its bases) bound as a task.
/// `Fn` is the member pointer type, `R` its result (bool or void), `P...` its parameters.
template <class Owner, class Fn, class R, class... P>
class MemberTaskBinding final : public TaskBinding {
    static_assert(std::is_same_v<R, bool> || std::is_void_v<R>, "tasks return bool or nothing");
    using Values = ArgValuesOf<typename ArgType<P>::Stored...>;

public:
    MemberTaskBinding(std::string name, std::vector<ArgDescription> args, Fn fn)
        : TaskBinding(std::move(name), std::is_void_v<R>, std::move(args)), fn_(fn) {}

    std::unique_ptr<const ArgValues> Parse(const std::vector<std::string_view>& texts, const TaskCatalog& catalog,
                                           std::vector<std::string>& problems) const override {
        auto made = std::make_unique<Values>();
        bool ok = true;
        ParseEach(texts, catalog, problems, made->values, ok, std::index_sequence_for<P...>{});
        if (!ok) return nullptr;
        return made;
    }

    Status Invoke(void* owner, const ArgValues& values) const override {
        const auto& typed = static_cast<const Values&>(values).values;
        Owner& self = *static_cast<Owner*>(owner);
        return std::apply(
            [&](const auto&... v) {
                if constexpr (std::is_void_v<R>) {
                    std::invoke(fn_, self, v...);
                    return Status::Running;
                } else {
                    return std::invoke(fn_, self, v...) ? Status::Success : Status::Failure;
                }
            },
            typed);
    }

private:
    template <std::size_t... I>
    void ParseEach(const std::vector<std::string_view>& texts, const TaskCatalog& catalog,
                   std::vector<std::string>& problems, std::tuple<typename ArgType<P>::Stored...>& out, bool& ok,
                   std::index_sequence<I...>) const {
        (ParseOne<P>(I, texts[I], catalog, problems, std::get<I>(out), ok), ...);
    }
    template <class Q>
    void ParseOne(std::size_t index, std::string_view text, const TaskCatalog& catalog,
                  std::vector<std::string>& problems, typename ArgType<Q>::Stored& out, bool& ok) const {
        if (ArgType<Q>::Parse(text, catalog, out)) return;
        ok = false;
        const ArgDescription& description = Args()[index];
        problems.push_back("argument \"" + description.name + "\" of task \"" + Name() + "\": expected " +
                           DescribeArg(description, catalog) + ", got \"" + std::string(text) + "\"");
    }

    Fn fn_;
};

} // namespace Engine::BT
