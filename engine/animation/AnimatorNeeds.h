#pragma once
// What the code that drives an animator plays and sets on it. A controller that lacks a
// state or parameter its user needs would only warn during play, with the camera or the
// fade stuck; checked at load instead, it stops the start as any broken authored file.
#include "engine/animation/AnimatorController.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct AnimatorNeeds {
    std::vector<std::string_view> states;                                       ///< played by name
    std::vector<std::pair<std::string_view, AnimatorParameterType>> parameters; ///< set by name and type
    /// State behaviours that reset triggers: every name in their "triggers" list must be a
    /// trigger of the controller.
    std::vector<std::string_view> triggerResetBehaviours;
};

/// Throws ContentError naming `file` and the first state or parameter of `needs` that
/// `controller` does not declare (or declares with another type), or a behaviour's
/// trigger that is not a declared trigger.
void CheckAnimatorNeeds(const AnimatorController& controller, const std::string& file, const AnimatorNeeds& needs);

} // namespace Engine
