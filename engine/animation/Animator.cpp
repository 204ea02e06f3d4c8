/*
 * Runs a state machine described by a shared, read-only AnimatorController, keeping the parameter
 * values, current state and state time for one object. Update passes the frame's time to Evaluate,
 * which advances the state, then either takes one transition or updates the state's behaviours.
 * Transitions and Play requests both change state through SwitchTo, which fires the exit and enter
 * callbacks. While callbacks run, callbackDepth_ is above zero: a Play is then parked and carried
 * out by RunPendingPlay afterwards, and replacing the controller is refused. A controller must be
 * set before parameters, states or attached behaviours can be used.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {

// Float time accumulated frame by frame lands a hair short of exact marks (60 frames of
// 1/60 s make 0.99999994 s); exit times count as reached within this margin.
constexpr float kTimeEpsilon = 1e-5f;

// A behaviour that plays another state from every enter callback would bounce for ever.
constexpr int kMaxChainedSwitches = 32;

// Warning keys: the id in the high bits, the kind of complaint in the low ones.
enum WarnKind : std::int64_t { kUnknownParameter = 1, kWrongType = 2, kUnknownState = 3, kUnknownBehaviour = 4 };

// The kinds run from 1 to 4 and fit in the three low bits: id 5 with kind 2 gives 40 + 2 = 42.
// Widening before the shift keeps the id's top bits.
std::int64_t WarnKey(int id, WarnKind kind) { return (static_cast<std::int64_t>(id) << 3) | kind; }

// Keeps a depth counter raised for a scope, so calls made from callbacks can be deferred.
class DepthScope {
public:
    // A count rather than a flag lets scopes nest: an inner one ending does not make the outer one
    // look finished.
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// --- controller ---------------------------------------------------------------------------

void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
    if (callbackDepth_ > 0) {
        // Replacing the controller would delete the behaviour whose callback is running.
        Log::Error(fmt::format("Animator on '{}': the controller cannot be replaced from a state callback",
                               gameObject().Name()),
                   LogCategory::Engine);
        return;
    }
    controller_ = std::move(controller);
    // Behaviours belong to the old controller's states, so those added with AttachBehaviour go too
    // and must be attached again.
    behaviours_.clear();
    values_.clear();
    state_ = -1;
    time_ = 0.0f;
    blending_ = false;
    hasPendingPlay_ = false;
    if (!controller_) return;
    ResetParameters();
    // One list per state, at the same index as in the controller; this must be sized before
    // behaviours are created into it.
    behaviours_.resize(controller_->States().size());
    CreateAuthoredBehaviours();
    if (!controller_->States().empty()) {
        state_ = controller_->DefaultStateIndex();
        // Entering is put off until the first Evaluate, so behaviours attached right after this
        // call still get their OnStateEnter.
        enterPending_ = true;
        firstCheck_ = true;
    }
}

void Animator::ResetParameters() {
    values_.assign(controller_->Parameters().size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->Parameters()[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        // A trigger starts unset even if its description carries a true default; only a Bool takes
        // that value.
        values_[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
}

void Animator::CreateAuthoredBehaviours() {
    const auto& states = controller_->States();
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (const StateBehaviourDescription& description : states[s].behaviours) {
            std::unique_ptr<StateMachineBehaviour> behaviour;
            // One behaviour that fails to build is logged and left out, and the rest of the
            // controller still works.
            try {
                behaviour = StateMachineBehaviours::Create(description);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Animator on '{}': behaviour '{}' of state '{}' in controller '{}': {}",
                                       gameObject().Name(), description.type, states[s].name, controller_->Name(),
                                       e.what()),
                           LogCategory::Engine);
                continue;
            }
            if (!behaviour) {
                // A type nobody registered comes back as null rather than as an exception, and is
                // reported through Warn so that repeats can be held back.
                Warn(WarnKey(AnimatorHash(description.type), kUnknownBehaviour),
                     fmt::format("no state behaviour type '{}' is registered (state '{}')", description.type,
                                 states[s].name));
                continue;
            }
            behaviours_[s].push_back(std::move(behaviour));
        }
    }
}

bool Animator::AttachBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning(
            fmt::format("Animator on '{}': no state '{}' to attach a behaviour to", gameObject().Name(), stateName),
            LogCategory::Engine);
        return false;
    }
    // Attaching to a state already entered does not call OnStateEnter for it; the behaviour gets
    // updates and the exit, and its first enter when the state is entered again.
    behaviours_[static_cast<std::size_t>(state)].push_back(std::move(behaviour));
    return true;
}

// --- parameters ---------------------------------------------------------------------------

void Animator::Warn(std::int64_t key, const std::string& text) const {
    // Without a controller there is no place to keep the keys, so this animator complains once in
    // total, whatever the call was.
    if (!controller_) {
        if (warnedNoController_) return;
        warnedNoController_ = true;
        Log::Warning(fmt::format("Animator on '{}' has no controller: {}", gameObject().Name(), text),
                     LogCategory::Engine);
        return;
    }
    // The record of given warnings sits with the controller, so animators that share one also
    // share it.
    if (!controller_->FirstWarningInternal(key)) return;
    Log::Warning(fmt::format("Animator on '{}' (controller '{}'): {}", gameObject().Name(), controller_->Name(), text),
                 LogCategory::Engine);
}

int Animator::CheckType(int index, std::int64_t key, AnimatorParameterType type, const char* call) const {
    const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(index)];
    // Types must match exactly; an Int is not read as a Float. The -1 tells the caller to drop the
    // write or return a default.
    if (p.type == type) return index;
    // Worded only when it is needed: parameters are set several times a frame per character.
    Warn(key, fmt::format("{}: parameter '{}' is a {}, not a {}", call, p.name, ToString(p.type), ToString(type)));
    return -1;
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
    // A name and its id are one parameter (the controller refuses two names of one id).
    const int id = AnimatorHash(name);
    // Having no controller takes the same path as an unknown name, and Warn words the two cases
    // differently.
    const int index = controller_ ? controller_->FindParameterByHash(id) : -1;
    if (index < 0) {
        Warn(WarnKey(id, kUnknownParameter), fmt::format("{}: no parameter '{}'", call, name));
        return -1;
    }
    return CheckType(index, WarnKey(id, kWrongType), type, call);
}

int Animator::Parameter(int id, AnimatorParameterType type, const char* call) const {
    const int index = controller_ ? controller_->FindParameterByHash(id) : -1;
    if (index < 0) {
        Warn(WarnKey(id, kUnknownParameter), fmt::format("{}: no parameter with id {}", call, id));
        return -1;
    }
    return CheckType(index, WarnKey(id, kWrongType), type, call);
}

// Each setter comes in a name and an id form, and both find the index through Parameter. A failed
// lookup leaves the values untouched, while the getters below answer with zero or false.
#define TD_ANIMATOR_SETTER(Name, Type, field, Arg)                                                                     \
    void Animator::Name(std::string_view name, Arg value) {                                                            \
        if (int i = Parameter(name, AnimatorParameterType::Type, #Name); i >= 0)                                       \
            values_[static_cast<std::size_t>(i)].field = value;                                                        \
    }                                                                                                                  \
    void Animator::Name(int id, Arg value) {                                                                           \
        if (int i = Parameter(id, AnimatorParameterType::Type, #Name); i >= 0)                                         \
            values_[static_cast<std::size_t>(i)].field = value;                                                        \
    }

// Each type has its own field in Value, so the field given here must be the one ConditionHolds
// reads for that type.
TD_ANIMATOR_SETTER(SetFloat, Float, f, float)
TD_ANIMATOR_SETTER(SetInteger, Int, i, int)
TD_ANIMATOR_SETTER(SetBool, Bool, b, bool)
#undef TD_ANIMATOR_SETTER

#define TD_ANIMATOR_GETTER(Name, Type, field, Result)                                                                  \
    Result Animator::Name(std::string_view name) const {                                                               \
        const int i = Parameter(name, AnimatorParameterType::Type, #Name);                                             \
        return i >= 0 ? values_[static_cast<std::size_t>(i)].field : Result{};                                         \
    }                                                                                                                  \
    Result Animator::Name(int id) const {                                                                              \
        const int i = Parameter(id, AnimatorParameterType::Type, #Name);                                               \
        return i >= 0 ? values_[static_cast<std::size_t>(i)].field : Result{};                                         \
    }

TD_ANIMATOR_GETTER(GetFloat, Float, f, float)
TD_ANIMATOR_GETTER(GetInteger, Int, i, int)
TD_ANIMATOR_GETTER(GetBool, Bool, b, bool)
#undef TD_ANIMATOR_GETTER

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that names it in its conditions is taken, or until
    // ResetTrigger; it does not expire at the end of the frame.
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::SetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
void Animator::ResetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const {
    // This asks without a warning, so callers can test for an optional parameter before setting
    // it.
    return controller_ && controller_->FindParameterByHash(AnimatorHash(name)) >= 0;
}

// --- states -------------------------------------------------------------------------------

AnimatorStateInfo Animator::InfoFor(int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorState& s = controller_->States()[static_cast<std::size_t>(state)];
    info.name = s.name;
    info.shortNameHash = s.hash;
    // Both hashes carry the state's one hash, so either can be compared with the id given to Play
    // or HasState.
    info.fullPathHash = s.hash;
    info.normalizedTime = normalizedTime;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    // Layer 0 is the only one there is. A state index of zero or more also implies a controller,
    // since Controller resets it to -1 before anything else can fail.
    if (layer != 0 || state_ < 0) return {};
    // The value is not wrapped for looping states: 2.25 means two full cycles and a quarter of the
    // third.
    return InfoFor(state_, time_ / controller_->States()[static_cast<std::size_t>(state_)].length);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && blending_; }

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (layer != 0 || !blending_) return {};
    AnimatorTransitionInfo info = blend_;
    // With 0.1 s elapsed of a 0.25 s blend this gives 0.4. blend_ holds only the fixed parts; the
    // progress is worked out on request.
    info.normalizedTime = blend_.duration > 0.0f ? std::min(1.0f, blendElapsed_ / blend_.duration) : 1.0f;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && controller_ && controller_->FindStateByHash(stateHash) >= 0;
}

std::string_view Animator::CurrentStateName() const {
    if (state_ < 0) return {};
    return controller_->States()[static_cast<std::size_t>(state_)].name;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int id = AnimatorHash(stateName);
    const int state = controller_ ? controller_->FindStateByHash(id) : -1;
    if (state < 0) {
        Warn(WarnKey(id, kUnknownState), fmt::format("Play: no state '{}'", stateName));
        return;
    }
    // Playing the state that is already current only moves its time; no exit or enter callbacks
    // run.
    RequestSwitch(state, normalizedTime, false);
}

void Animator::Play(int stateHash, float normalizedTime) {
    const int state = controller_ ? controller_->FindStateByHash(stateHash) : -1;
    if (state < 0) {
        Warn(WarnKey(stateHash, kUnknownState), fmt::format("Play: no state with id {}", stateHash));
        return;
    }
    RequestSwitch(state, normalizedTime, false);
}

void Animator::Rebind() {
    if (!controller_ || state_ < 0) return;
    // Parameters go back to their defaults first, so the callbacks of the re-entered state already
    // see them. Passing true makes the default state exit and enter again even if it is current.
    ResetParameters();
    blending_ = false;
    RequestSwitch(controller_->DefaultStateIndex(), 0.0f, true);
}

void Animator::RequestSwitch(int state, float normalizedTime, bool reenter) {
    // Negative, infinite and NaN times all become 0, so a bad value cannot settle in time_ and
    // spoil later comparisons.
    const float at = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    // Called from a callback, the request is only noted, and a later one replaces its state and
    // time. The re-enter wish adds up instead, so a Rebind followed by a Play in one callback
    // still forces a fresh entry.
    if (callbackDepth_ > 0) {
        hasPendingPlay_ = true;
        pendingPlayState_ = state;
        pendingPlayTime_ = at;
        pendingReenter_ = pendingReenter_ || reenter;
        return;
    }
    {
        DepthScope scope(callbackDepth_);
        if (state == state_ && !reenter) {
            time_ = at * controller_->States()[static_cast<std::size_t>(state)].length;
            // The exit check treats the new position as just entered, so a looping state's exit
            // point lying exactly there is not missed.
            firstCheck_ = true;
        } else {
            // A direct jump has no blend, so one still running from an earlier transition ends
            // here.
            blending_ = false;
            SwitchTo(state, at);
        }
    }
    RunPendingPlay();
}

void Animator::RunPendingPlay() {
    for (int chained = 0; hasPendingPlay_; ++chained) {
        // Each round may park another request through its callbacks. After 32 switches the next
        // one is dropped, and the animator stays in the state it reached.
        if (chained == kMaxChainedSwitches) {
            hasPendingPlay_ = false;
            Log::Error(fmt::format("Animator on '{}': state callbacks keep switching states; stopped after {}",
                                   gameObject().Name(), kMaxChainedSwitches),
                       LogCategory::Engine);
            return;
        }
        // The request is cleared before the callbacks run, so that a new one they make is seen by
        // the loop instead of being wiped.
        hasPendingPlay_ = false;
        const bool reenter = std::exchange(pendingReenter_, false);
        DepthScope scope(callbackDepth_);
        if (pendingPlayState_ == state_ && !reenter) {
            time_ = pendingPlayTime_ * controller_->States()[static_cast<std::size_t>(state_)].length;
            firstCheck_ = true;
        } else {
            blending_ = false;
            SwitchTo(pendingPlayState_, pendingPlayTime_);
        }
    }
}

// --- evaluation ---------------------------------------------------------------------------

void Animator::Update() {
    const float dt = updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Evaluate(dt);
}

void Animator::Evaluate(float deltaSeconds) {
    if (!controller_ || state_ < 0) return;
    {
        DepthScope scope(callbackDepth_);
        // This is the delayed entry from Controller, and it runs before time moves, so the
        // callback sees time 0 on a fresh controller.
        if (enterPending_) FireEnter(state_);
        const float dt = std::max(0.0f, deltaSeconds) * speed_;
        // The reference is taken after the enter callbacks, but those could not change state_:
        // their requests are parked until the scope ends.
        const AnimatorState& s = controller_->States()[static_cast<std::size_t>(state_)];
        const float previous = time_ / s.length;
        // The animator's speed scales both state and blend, the state's own speed only the state.
        // With speeds 2 and 0.5, a frame of 0.1 s moves the blend by 0.2 s and the state by 0.1 s.
        time_ += dt * s.speed;
        const float now = time_ / s.length;
        if (blending_) {
            blendElapsed_ += dt;
            if (blendElapsed_ >= blend_.duration) blending_ = false;
        }
        // A jump requested by an enter callback above wins over the transitions.
        if (!hasPendingPlay_) {
            const AnimatorTransition* transition = FindTransition(previous, now);
            // This must be cleared before the transition is taken, because SwitchTo sets it again
            // for the state being entered.
            firstCheck_ = false;
            if (transition) {
                TakeTransition(*transition);
            } else {
                // Behaviours are updated only on frames without a transition; a state entered by
                // one gets its first OnStateUpdate in a later evaluation.
                const AnimatorStateInfo info = InfoFor(state_, now);
                auto& list = behaviours_[static_cast<std::size_t>(state_)];
                for (std::size_t i = 0; i < list.size(); ++i) {
                    Guarded("OnStateUpdate", [&] { list[i]->OnStateUpdate(*this, info); });
                }
            }
        }
    }
    RunPendingPlay();
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const auto index = static_cast<std::size_t>(condition.parameter);
    const Value& v = values_[index];
    // Numbers are compared as floats for Greater and Less, so an Int parameter has to be converted
    // from its own field.
    const bool isInt = controller_->Parameters()[index].type == AnimatorParameterType::Int;
    switch (condition.mode) {
    case AnimatorConditionMode::Greater:
        return isInt ? static_cast<float>(v.i) > condition.threshold : v.f > condition.threshold;
    case AnimatorConditionMode::Less:
        return isInt ? static_cast<float>(v.i) < condition.threshold : v.f < condition.threshold;
    case AnimatorConditionMode::Equals:
        // The threshold is stored as a float and rounded to the nearest integer first, so 2.9999
        // still matches 3.
        return v.i == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual:
        return v.i != static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::If:
        // Bool and Trigger parameters share this field, so both kinds can be tested here; the test
        // itself does not use up a trigger.
        return v.b;
    case AnimatorConditionMode::IfNot:
        return !v.b;
    }
    return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, float previous, float now) const {
    if (!transition.hasExitTime) return true;
    const float e = transition.exitTime;
    const bool loop = controller_->States()[static_cast<std::size_t>(state_)].loop;
    // Here the exit time stays reached once passed, so a condition that turns true later can still
    // fire the transition. For a looping state, 2.5 means two and a half cycles after entry.
    if (!loop || e >= 1.0f) return now + kTimeEpsilon >= e;
    // A looping state passes its exit point once per cycle, at n + e.
    const float cyclesNow = std::floor(now - e + kTimeEpsilon);
    if (cyclesNow < 0.0f) return false;
    // With an exit time of 0.75, going from 0.70 to 0.80 raises the count from -1 to 0 and fires;
    // from 0.80 to 0.90 it stays 0. Conditions must therefore hold in the very frame that crosses
    // the point.
    const float cyclesBefore = std::floor(previous - e + kTimeEpsilon);
    if (cyclesNow > cyclesBefore) return true;
    // Entered exactly on the exit point (Play at that time, or exit time 0).
    return firstCheck_ && std::fabs(previous - (cyclesBefore + e)) <= kTimeEpsilon;
}

const AnimatorTransition* Animator::FindTransition(float previous, float now) const {
    auto fits = [&](const AnimatorTransition& t) {
        // All conditions must hold as well as the exit time; a transition with neither fits at
        // once.
        for (const AnimatorCondition& c : t.conditions) {
            if (!ConditionHolds(c)) return false;
        }
        return ExitTimeReached(t, previous, now);
    };
    // Any-state transitions come before the state's own, and within each list the first that fits
    // wins, so the order in the controller is the priority.
    for (const AnimatorTransition& t : controller_->AnyStateTransitions()) {
        // Without this, a condition that stays true would restart the same state on every
        // evaluation.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (fits(t)) return &t;
    }
    for (const AnimatorTransition& t : controller_->TransitionsFrom(state_)) {
        if (fits(t)) return &t;
    }
    return nullptr;
}

void Animator::TakeTransition(const AnimatorTransition& transition) {
    // Triggers are used up before the callbacks run, so one set again by an exit or enter callback
    // survives for the next check. Triggers the transition does not name stay set.
    for (const AnimatorCondition& c : transition.conditions) {
        const auto index = static_cast<std::size_t>(c.parameter);
        if (controller_->Parameters()[index].type == AnimatorParameterType::Trigger) values_[index].b = false;
    }
    const auto& states = controller_->States();
    // The blend is filled in before SwitchTo, which overwrites state_ and runs callbacks that may
    // already ask about the transition.
    blend_.fromHash = states[static_cast<std::size_t>(state_)].hash;
    blend_.toHash = states[static_cast<std::size_t>(transition.to)].hash;
    blend_.duration = transition.duration;
    blendElapsed_ = 0.0f;
    // The new state takes over at once either way; the blend only reports progress, and a duration
    // of 0 reports none.
    blending_ = transition.duration > 0.0f;
    SwitchTo(transition.to, 0.0f);
}

void Animator::SwitchTo(int state, float normalizedTime) {
    const int old = state_;
    const bool oldEntered = !enterPending_;
    // The old state's position has to be worked out before state_ and time_ are overwritten, as
    // the exit callbacks are given it.
    const float oldNormalized = time_ / controller_->States()[static_cast<std::size_t>(old)].length;
    // The new state is in place before the exit callbacks run, so one that asks the animator for
    // its current state gets the new one, while its info argument describes the old.
    state_ = state;
    time_ = normalizedTime * controller_->States()[static_cast<std::size_t>(state)].length;
    firstCheck_ = true;
    enterPending_ = false;
    // A state whose enter callbacks never ran (played before the first evaluation) is
    // not exited either: callbacks come in enter/exit pairs.
    if (oldEntered) FireExit(old, oldNormalized);
    FireEnter(state);
}

void Animator::FireExit(int state, float normalizedTime) {
    const AnimatorStateInfo info = InfoFor(state, normalizedTime);
    // The reference holds while callbacks attach behaviours, because only Controller changes the
    // outer list and it refuses during callbacks.
    auto& list = behaviours_[static_cast<std::size_t>(state)];
    // Index walk: a callback may attach more behaviours.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Guarded("OnStateExit", [&] { list[i]->OnStateExit(*this, info); });
    }
    // Listeners on the animator hear of the exit after the state's own behaviours have handled it.
    onStateExit.InvokeGuarded("Animator.onStateExit", info);
}

void Animator::FireEnter(int state) {
    // Cleared before the callbacks, so the state counts as entered and a later switch will pair
    // this enter with an exit.
    enterPending_ = false;
    const AnimatorStateInfo info =
        InfoFor(state, time_ / controller_->States()[static_cast<std::size_t>(state)].length);
    auto& list = behaviours_[static_cast<std::size_t>(state)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Guarded("OnStateEnter", [&] { list[i]->OnStateEnter(*this, info); });
    }
    onStateEnter.InvokeGuarded("Animator.onStateEnter", info);
}

} // namespace Engine
