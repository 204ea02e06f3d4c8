#pragma once
// An animator controller: the authored state machine an Animator runs. Parameters with
// defaults, the states of layer 0 with their length, loop flag and speed, and the
// transitions between them (from one state, or from any state) with their conditions and
// exit times. Built in code through the Add* calls or loaded from JSON
// (AnimatorControllerLoader); shared, read-only, by every animator that plays it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// The stable numeric id of a parameter or state name (32-bit FNV-1a of the UTF-8
/// bytes): the same in every run and build, so ids are worked out once, where code names
/// them (`constexpr int kJump = AnimatorHash("Jump");`), and the animator is driven by id.
constexpr int AnimatorHash(std::string_view name) {
    // FNV-1a: trivially stable across runs, compilers and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f; ///< Float only
    int defaultInt = 0;        ///< Int only
    bool defaultBool = false;  ///< Bool only (triggers always start unset)
};

/// How a condition tests its parameter.
enum class AnimatorConditionMode {
    Greater,  ///< float or int: value > threshold
    Less,     ///< float or int: value < threshold
    Equals,   ///< int: value == threshold
    NotEqual, ///< int: value != threshold
    If,       ///< bool true, or trigger set
    IfNot,    ///< bool false
};

/// Whether a condition mode can test a parameter of this type (Greater/Less: float and
/// int; Equals/NotEqual: int; IfNot: bool; If: bool and trigger).
bool ConditionModeFits(AnimatorParameterType type, AnimatorConditionMode mode);

struct AnimatorCondition {
    int parameter = -1; ///< index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f; ///< Greater/Less/Equals/NotEqual (an int parameter compares with the rounded value)
};

/// A value in the settings of a state behaviour read from authored data.
using BehaviourValue = std::variant<bool, double, std::string, std::vector<std::string>>;

/// A state machine behaviour named in authored data: its registered type name and its
/// settings. The animator creates one instance per animator from the factory registered
/// under `type` (StateMachineBehaviour.h).
struct StateBehaviourDescription {
    std::string type;
    std::map<std::string, BehaviourValue, std::less<>> settings;

    /// A list of strings setting (a single string reads as a list of one); empty when absent.
    std::vector<std::string> Strings(std::string_view key) const;
    /// A number setting, or `fallback` when absent or not a number.
    double Number(std::string_view key, double fallback = 0.0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string Text(std::string_view key, std::string fallback = {}) const;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.0f; ///< seconds of one cycle at speed 1 (> 0)
    bool loop = false;   ///< a looping state counts cycles; exit times recur every cycle
    float speed = 1.0f;  ///< multiplier of the animator's time in this state (>= 0)
    std::vector<StateBehaviourDescription> behaviours;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;                      ///< state index, or kAnyState
    int to = 0;                                ///< state index
    std::vector<AnimatorCondition> conditions; ///< all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;            ///< normalized time of the source state at which it may leave
    float duration = 0.0f;            ///< seconds of the blend; the state switches at once, the blend is only reported
    bool canTransitionToSelf = false; ///< any-state transitions only: may re-enter the current state
};

/// A condition of a transition added in code; the parameter is named.
struct ConditionSettings {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

/// Everything needed to add a transition in code; states and parameters are named.
struct TransitionSettings {
    std::string from; ///< empty for an any-state transition
    std::string to;
    std::vector<ConditionSettings> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

class AnimatorController;

/// Shapes a transition just added in code:
///   controller.AddTransition("A", "B").When("Go").ExitTime(0.9f).Duration(0.1f);
/// Use it at once: adding another transition may move the one it refers to.
class TransitionBuilder {
public:
    TransitionBuilder(const AnimatorController& controller, AnimatorTransition& transition)
        : controller_(controller), transition_(transition) {}
    /// Adds a condition (mode If by default: a bool true, or a trigger set). Asserts on an
    /// unknown parameter or a mode that does not fit its type.
    TransitionBuilder& When(std::string_view parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                            float threshold = 0.0f);
    TransitionBuilder& ExitTime(float normalized);
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& CanTransitionToSelf(bool value = true);
    AnimatorTransition& Get() { return transition_; }

private:
    const AnimatorController& controller_;
    AnimatorTransition& transition_;
};

class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    /// Name for logs: the file it was loaded from, or a name given in code.
    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    // --- building (code-authored controllers; the loader uses the same calls) -----------
    /// Adds a parameter; returns its index. Asserts on a duplicate name or id.
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddInt(std::string name, int defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    /// Adds a state of `length` seconds; the first state added is the default state.
    AnimatorState& AddState(std::string name, float length = 1.0f, bool loop = false, float speed = 1.0f);
    /// Adds a transition. Asserts on unknown state or parameter names, and on a
    /// transition with neither a condition nor an exit time.
    AnimatorTransition& AddTransition(const TransitionSettings& settings);
    /// Adds a transition from `from` to `to` to be shaped by the builder. Give it a
    /// condition or an exit time: without either it fires on every evaluation.
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);
    /// Makes a state the one an animator starts in.
    void DefaultState(std::string_view name);

    // --- reading ----------------------------------------------------------------------
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    /// Transitions from any state, in authored order (checked first).
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
    /// Transitions leaving `state`, in authored order.
    const std::vector<AnimatorTransition>& TransitionsFrom(int state) const { return fromState_.at(state); }
    int DefaultStateIndex() const { return defaultState_; }

    /// Index of the parameter with this name or id, or -1.
    int FindParameter(std::string_view name) const;
    int FindParameterByHash(int hash) const;
    /// Index of the state with this name or id, or -1.
    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;

    /// Whether a warning about `key` (a parameter or state id) has been written already for
    /// this controller; marks it. Lets every animator of a controller warn once in total.
    bool FirstWarningInternal(std::int64_t key) const;

private:
    int AddParameter(AnimatorParameter parameter);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<std::vector<AnimatorTransition>> fromState_;
    int defaultState_ = 0;
    mutable std::set<std::int64_t> warned_;
};

} // namespace Engine
