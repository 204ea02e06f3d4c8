#pragma once
// Relays of engine notifications: trigger contacts of a collider to bound lists, and an
// animator state that resets triggers when it is left.
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Collider;
}

namespace Tumbledome {

/// Forwards the trigger notifications of its own object's collider, each with the other
/// collider: begin (`onEnter`), every physics step while it lasts (`onStay`), end (`onExit`).
class TriggerListener : public Engine::Component {
public:
    Engine::CallbackList<Engine::Collider&> onEnter;
    Engine::CallbackList<Engine::Collider&> onStay;
    Engine::CallbackList<Engine::Collider&> onExit;

    void OnTriggerEnter(Engine::Collider& other) override { onEnter.Invoke(other); }
    void OnTriggerStay(Engine::Collider& other) override { onStay.Invoke(other); }
    void OnTriggerExit(Engine::Collider& other) override { onExit.Invoke(other); }
};

} // namespace Tumbledome

namespace Tumbledome::Helpers {

/// Attached to an animator state: when the animator leaves it, resets every trigger
/// named in `triggers`, in order. Authored as {"type": "ResetTriggerOnExit", "triggers": [...]}.
class ResetTriggerOnExit : public Engine::StateMachineBehaviour {
public:
    std::vector<std::string> triggers;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;

    /// The type name authored controllers use.
    static constexpr std::string_view kType = "ResetTriggerOnExit";
    /// Makes the type known to authored controllers (once at start).
    static void Register();
};

} // namespace Tumbledome::Helpers
