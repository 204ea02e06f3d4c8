#pragma once
// The animator component: runs an AnimatorController's layer 0 for one object. Game code
// writes parameters and reads the current state; the animator advances the state's time
// every Update and takes transitions.
//
// One evaluation (Update, or Evaluate(dt)):
//   1. the current state's time advances by dt × animator speed × state speed
//      (dt is the scaled frame time, or the real one with UpdateMode::UnscaledTime);
//   2. transitions are checked, any-state transitions first, then those of the current
//      state, each list in authored order; the first whose conditions hold (and whose
//      exit time has come) is taken; at most one per evaluation;
//   3. a taken transition consumes the triggers its conditions test, switches the state
//      (time 0), then fires the old state's exit callbacks and the new state's enter
//      callbacks (behaviours first, then the callback lists);
//   4. with no transition, the current state's OnStateUpdate behaviours run.
// Normalized time is the state's time over its length and keeps counting past 1 (a
// looping state's integer part is the number of cycles done; a non-looping state stays
// in its last pose). Exit time e: a non-looping state may leave once its normalized time
// reaches e; a looping state with e < 1 may leave when its time crosses e in any cycle
// (n + e), with e >= 1 from e on.
// A transition's duration is a blend for drawing only: the state switches at once and
// IsInTransition() reports the blend until it has run its seconds.
//
// Unknown parameter or state names (and parameters of another type) are written to the
// log as a warning once per controller and name, and the call is ignored.
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What the animator reports about a state of layer 0.
struct AnimatorStateInfo {
    std::string_view name;       ///< the state's authored name (valid while the controller lives)
    int shortNameHash = 0;       ///< AnimatorHash(name)
    int fullPathHash = 0;        ///< the same: layer 0 has no sub-machines, its path is the name
    float normalizedTime = 0.0f; ///< time / length; keeps counting past 1
    float length = 0.0f;         ///< seconds of one cycle at speed 1
    float speed = 1.0f;          ///< the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return AnimatorHash(stateName) == shortNameHash; }
    /// Whether this is the state with the id `stateHash` (an id kept from AnimatorHash).
    bool Is(int stateHash) const { return shortNameHash == stateHash; }
};

/// The blend that follows a transition (reported only; the state has already switched).
struct AnimatorTransitionInfo {
    int fromHash = 0;
    int toHash = 0;
    float duration = 0.0f;       ///< seconds
    float normalizedTime = 0.0f; ///< 0..1 through the blend
};

enum class AnimatorUpdateMode {
    Normal,       ///< scaled game time (slows with the global time scale)
    UnscaledTime, ///< real time (screen fades that must run while the game is slowed or paused)
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// The stable id of a parameter or state name; the same as AnimatorHash.
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // --- controller ---------------------------------------------------------------------
    /// Assigns the controller: parameters take their defaults, behaviours named by the
    /// controller are created, and the default state becomes current (its enter callbacks
    /// run at the first evaluation). Null clears it.
    void Controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    bool HasController() const { return controller_ != nullptr; }

    /// Multiplier of the animator's time (>= 0; negative values are taken as 0).
    float Speed() const { return speed_; }
    void Speed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void UpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // --- parameters -----------------------------------------------------------------------
    // Per-frame code drives parameters by id, worked out once where it names them; the
    // by-name calls hash the name first (for authored names, tools and tests).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    /// Sets a trigger: it stays set until a transition testing it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// Reads a parameter; 0 / false for unknown names (with the warning).
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    /// Whether a trigger is currently set.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- states -----------------------------------------------------------------------
    /// Jumps to a state at `normalizedTime` (0..1 of its cycle) at once. Leaving another
    /// state fires its exit and the new state's enter callbacks; playing the current state
    /// only moves its time. Called during the animator's own callbacks, the jump happens
    /// when they have finished. Unknown states are warned about and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void Play(int stateHash, float normalizedTime = 0.0f);
    /// Back to the controller's initial condition: parameters at their defaults, triggers
    /// unset, the default state current at time 0 (exit and enter callbacks fire).
    void Rebind();

    /// The current state of `layer` (only layer 0 exists). Without a controller a blank info.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    /// True while the blend of the last transition runs.
    bool IsInTransition(int layer = 0) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;
    /// The current state's name, or empty without a controller.
    std::string_view CurrentStateName() const;

    // --- callbacks ----------------------------------------------------------------------
    /// Attaches a behaviour to a state of this animator's controller; returns it, or null
    /// (logged) when the state does not exist. Attach after assigning the controller:
    /// assigning another controller removes every behaviour.
    template <class T, class... A>
    T* AddStateBehaviour(std::string_view stateName, A&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = behaviour.get();
        return AttachBehaviour(stateName, std::move(behaviour)) ? raw : nullptr;
    }
    /// The first behaviour of type T on any state, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& list : behaviours_) {
            for (const auto& b : list) {
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
            }
        }
        return nullptr;
    }

    /// Raised after a state's exit behaviours, with the state as it was left.
    CallbackList<const AnimatorStateInfo&> onStateExit;
    /// Raised after a state's enter behaviours.
    CallbackList<const AnimatorStateInfo&> onStateEnter;

    // --- evaluation ---------------------------------------------------------------------
    /// Runs one evaluation of `deltaSeconds` (before the animator's speed). Update calls it
    /// with the frame time; tests and tools may call it directly.
    void Evaluate(float deltaSeconds);
    void Update() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    bool AttachBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    void ResetParameters();
    void CreateAuthoredBehaviours();
    /// Index of the parameter, checking type; warns and returns -1 when it does not fit.
    int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;
    int Parameter(int id, AnimatorParameterType type, const char* call) const;
    int CheckType(int index, std::int64_t key, AnimatorParameterType type, const char* call) const;
    void Warn(std::int64_t key, const std::string& text) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, float previous, float now) const;
    const AnimatorTransition* FindTransition(float previous, float now) const;
    void TakeTransition(const AnimatorTransition& transition);
    /// Switches now, or after the running callbacks when called from one of them.
    void RequestSwitch(int state, float normalizedTime, bool reenter);
    void SwitchTo(int state, float normalizedTime);
    void FireExit(int state, float normalizedTime);
    void FireEnter(int state);
    void RunPendingPlay();
    AnimatorStateInfo InfoFor(int state, float normalizedTime) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_; ///< per state
    int state_ = -1;
    float time_ = 0.0f;         ///< seconds into the current state (at its own speed)
    bool enterPending_ = false; ///< the current state's enter callbacks have not run yet
    bool firstCheck_ = false;   ///< the next transition check is the state's first
    int callbackDepth_ = 0;
    bool hasPendingPlay_ = false;
    int pendingPlayState_ = -1;
    float pendingPlayTime_ = 0.0f;
    bool pendingReenter_ = false;
    mutable bool warnedNoController_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorTransitionInfo blend_{};
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
};

} // namespace Engine
