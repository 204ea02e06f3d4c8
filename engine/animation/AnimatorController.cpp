/*
 * Holds the data of an animation state machine and the calls that build it: typed parameters,
 * states, and transitions with their conditions. Names are resolved to indices while building, so
 * parameters and states have to be added before the transitions or the default state that mention
 * them. Transitions are kept in one list per source state plus a separate any-state list, each in
 * the order of adding. The building calls check their input with asserts, which vanish when NDEBUG
 * is defined. Lookups report a miss as -1.
 */
#include "engine/animation/AnimatorController.h"

#include <cassert>

namespace Engine {

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the enumerators; leaving default out of the switch lets
    // compilers warn when a new type has no case.
    return "?";
}

// Decides which comparisons a parameter type allows; both ways of adding conditions assert on it.
// A new mode or type needs its rule here, since anything unmatched is refused.
bool ConditionModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (mode) {
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        // Floats are refused because exact equality is unreliable on values that change by small
        // steps.
        return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::If:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
        // Triggers accept If but not IfNot, so a transition can wait for a trigger being set, not
        // for its absence.
        return type == AnimatorParameterType::Bool;
    }
    return false;
}

// --- behaviour settings -----------------------------------------------------------------

std::vector<std::string> StateBehaviourDescription::Strings(std::string_view key) const {
    // A lone string counts as a list of one, so "a" and ["a"] read the same. A missing key or a
    // value of another kind gives an empty list.
    auto it = settings.find(key);
    if (it == settings.end()) return {};
    if (const auto* list = std::get_if<std::vector<std::string>>(&it->second)) return *list;
    if (const auto* text = std::get_if<std::string>(&it->second)) return {*text};
    return {};
}

double StateBehaviourDescription::Number(std::string_view key, double fallback) const {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    // Matches only a stored double, with no conversion: a bool or a string under this key yields
    // the fallback, just as a missing key does.
    if (const auto* number = std::get_if<double>(&it->second)) return *number;
    return fallback;
}

bool StateBehaviourDescription::Bool(std::string_view key, bool fallback) const {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (const auto* value = std::get_if<bool>(&it->second)) return *value;
    return fallback;
}

std::string StateBehaviourDescription::Text(std::string_view key, std::string fallback) const {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return fallback;
}

// --- building -----------------------------------------------------------------------------

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    // The id is always derived from the name here, overwriting whatever hash the caller filled in.
    parameter.hash = AnimatorHash(parameter.name);
    // Comparing ids instead of names catches duplicates and also two different names that happen
    // to hash alike, which lookup by id could not tell apart.
    assert(FindParameterByHash(parameter.hash) < 0 && "parameter name (or its id) already used");
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

int AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

int AnimatorController::AddTrigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(p));
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop, float speed) {
    assert(length > 0.0f && "a state lasts more than 0 seconds");
    assert(speed >= 0.0f && "a state's speed is not negative");
    AnimatorState state;
    // Must come before the name is moved into the state below, as the parameter's content is not
    // to be relied on after that.
    state.hash = AnimatorHash(name);
    assert(FindStateByHash(state.hash) < 0 && "state name (or its id) already used");
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.speed = speed;
    states_.push_back(std::move(state));
    // Keeps fromState_ parallel to states_: state i finds its outgoing transitions at
    // fromState_[i], an empty list until some are added.
    fromState_.emplace_back();
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(const TransitionSettings& settings) {
    AnimatorTransition t;
    // An empty source name selects any state, while a misspelt one gives -1 and trips the assert
    // below.
    t.from = settings.from.empty() ? AnimatorTransition::kAnyState : FindState(settings.from);
    t.to = FindState(settings.to);
    assert((settings.from.empty() || t.from >= 0) && "transition from an unknown state");
    assert(t.to >= 0 && "transition to an unknown state");
    for (const ConditionSettings& c : settings.conditions) {
        AnimatorCondition condition;
        condition.parameter = FindParameter(c.parameter);
        assert(condition.parameter >= 0 && "condition on an unknown parameter");
        assert(ConditionModeFits(parameters_[static_cast<std::size_t>(condition.parameter)].type, c.mode) &&
               "condition mode does not fit the parameter's type");
        condition.mode = c.mode;
        condition.threshold = c.threshold;
        t.conditions.push_back(condition);
    }
    t.hasExitTime = settings.hasExitTime;
    t.exitTime = settings.exitTime;
    t.duration = settings.duration;
    t.canTransitionToSelf = settings.canTransitionToSelf;
    // With neither, nothing would hold the transition back. The builder overloads cannot check
    // this, because their conditions and exit time arrive in later chained calls.
    assert((t.hasExitTime || !t.conditions.empty()) && "a transition needs a condition or an exit time");
    if (t.from == AnimatorTransition::kAnyState) {
        anyState_.push_back(std::move(t));
        return anyState_.back();
    }
    auto& list = fromState_[static_cast<std::size_t>(t.from)];
    // Appending preserves authored order, which decides the winner when several transitions could
    // be taken at once.
    list.push_back(std::move(t));
    return list.back();
}

TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = FindState(from);
    t.to = FindState(to);
    assert(t.from >= 0 && "transition from an unknown state");
    assert(t.to >= 0 && "transition to an unknown state");
    auto& list = fromState_[static_cast<std::size_t>(t.from)];
    list.push_back(std::move(t));
    // The transition is already stored; the builder edits it in place, so no closing call is
    // needed.
    return {*this, list.back()};
}

TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition t;
    t.to = FindState(to);
    assert(t.to >= 0 && "transition to an unknown state");
    anyState_.push_back(std::move(t));
    return {*this, anyState_.back()};
}

// Adds one more condition with each call rather than replacing the last, resolving the parameter's
// name to its index straight away.
TransitionBuilder& TransitionBuilder::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
    AnimatorCondition condition;
    condition.parameter = controller_.FindParameter(parameter);
    assert(condition.parameter >= 0 && "condition on an unknown parameter");
    assert(ConditionModeFits(controller_.Parameters()[static_cast<std::size_t>(condition.parameter)].type, mode) &&
           "condition mode does not fit the parameter's type");
    condition.mode = mode;
    condition.threshold = threshold;
    transition_.conditions.push_back(condition);
    return *this;
}

TransitionBuilder& TransitionBuilder::ExitTime(float normalized) {
    transition_.hasExitTime = true;
    transition_.exitTime = normalized;
    return *this;
}

TransitionBuilder& TransitionBuilder::Duration(float seconds) {
    transition_.duration = seconds;
    return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool value) {
    transition_.canTransitionToSelf = value;
    return *this;
}

void AnimatorController::DefaultState(std::string_view name) {
    const int index = FindState(name);
    assert(index >= 0 && "default state unknown");
    // Stored as an index, which stays right because states are only ever appended here.
    defaultState_ = index;
}

// --- reading ------------------------------------------------------------------------------

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Compares the ids stored by AddParameter, so no string is touched; the result is the same index
// FindParameter gives for that name.
int AnimatorController::FindParameterByHash(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// insert reports true only when the key was new, so the first call with key 7 returns true and
// later ones false. The set belongs to the controller, so animators sharing it also share what has
// been warned about.
bool AnimatorController::FirstWarningInternal(std::int64_t key) const { return warned_.insert(key).second; }

} // namespace Engine
