#pragma once
// Reads an animator controller from authored JSON. Every fault is a ContentError naming the
// file, the key path ("states[2].length", "transitions[0].conditions[1].mode") and what was
// expected; unknown keys are warned about and ignored.
//
//   {
//     "parameters": [
//       {"name": "Speed", "type": "float", "default": 0},
//       {"name": "IsGrounded", "type": "bool", "default": true},
//       {"name": "Lives", "type": "int", "default": 3},
//       {"name": "Jump", "type": "trigger"}
//     ],
//     "defaultState": "Locomotion",              (optional; the first state otherwise)
//     "states": [
//       {"name": "Locomotion", "length": 1.0, "loop": true, "speed": 1.0,
//        "behaviours": [{"type": "ResetTriggerOnExit", "triggers": ["Jump"]}]},
//       {"name": "JumpStart", "length": 0.3}
//     ],
//     "anyStateTransitions": [
//       {"to": "Swim", "conditions": [{"parameter": "IsInWater", "mode": "true"}],
//        "duration": 0.2, "canTransitionToSelf": false}
//     ],
//     "transitions": [
//       {"from": "Locomotion", "to": "JumpStart",
//        "conditions": [{"parameter": "Jump", "mode": "trigger"}]},
//       {"from": "JumpStart", "to": "Fall", "exitTime": 1.0, "duration": 0.1}
//     ]
//   }
//
// State keys: "length" seconds > 0 (default 1), "loop" (false), "speed" >= 0 (1),
// "behaviours" (each a registered "type" plus settings: booleans, numbers, strings or
// lists of strings). Transition keys: "conditions" (all must hold), "exitTime" (normalized
// time >= 0; present means the transition waits for it), "duration" (seconds >= 0),
// and for any-state transitions "canTransitionToSelf" (false). A transition needs a
// condition or an exit time. Condition modes: "greater" / "less" (float, int; with a
// "threshold"), "equals" / "notEqual" (int; whole "threshold"), "true" / "false" (bool),
// "trigger" (trigger; consumed when the transition is taken).
#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AnimatorControllerLoader {
public:
    /// Reads `path`; the controller is named after the path as given.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
    /// Reads `text` as the content of `fileName` (used in messages and as the name).
    static std::shared_ptr<AnimatorController> LoadText(std::string_view text, const std::string& fileName);
};

} // namespace Engine
