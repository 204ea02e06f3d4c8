#pragma once
// Behaviours attached to an animator state: game code that runs when its animator enters
// or leaves the state (for instance resetting triggers on exit). Each animator has its own
// instances. They are attached in code (Animator::AddStateBehaviour) or named in the
// controller's authored data, in which case the animator creates them from the factory
// registered under that name.
#include "engine/animation/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The animator has just entered the state (it is already the current state).
    /// Called from the animator's evaluation (its Update) or from Play, guarded.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    /// The animator has just left the state; `state` describes it as it was when left.
    /// Called before the next state's OnStateEnter.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
    /// Every evaluation while the state is current, after time advanced and no
    /// transition was taken.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
};

/// Makes the behaviour an authored state names. May throw (std::exception) on settings
/// that make no sense; the animator logs it as an error naming the controller and state.
using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>(const StateBehaviourDescription&)>;

/// Process-wide table of behaviour types that authored controllers can name. The game
/// registers its types once at start, before any animator gets a controller.
class StateMachineBehaviours {
public:
    /// Registers (or replaces) the factory of `type`.
    static void Register(std::string type, StateBehaviourFactory factory);
    static void Unregister(std::string_view type);
    static bool IsRegistered(std::string_view type);
    /// A new behaviour of the description's type, or null when the type is not registered.
    static std::unique_ptr<StateMachineBehaviour> Create(const StateBehaviourDescription& description);
};

} // namespace Engine
