#pragma once
// The ids of the character controller's parameters and states, worked out once at compile
// time: the character sets its animator by id every frame, never by name.
#include "engine/animation/AnimatorController.h"

namespace Tumbledome::CharacterAnimatorIds {

inline constexpr int kSpeed = Engine::AnimatorHash("Speed");
inline constexpr int kVerticalVelocity = Engine::AnimatorHash("VerticalVelocity");
inline constexpr int kIsInWater = Engine::AnimatorHash("IsInWater");
inline constexpr int kIsGrounded = Engine::AnimatorHash("IsGrounded");
inline constexpr int kIsSurfing = Engine::AnimatorHash("IsSurfing");
inline constexpr int kIsDead = Engine::AnimatorHash("IsDead");
inline constexpr int kPushed = Engine::AnimatorHash("Pushed");
inline constexpr int kDance = Engine::AnimatorHash("Dance");
inline constexpr int kBumped = Engine::AnimatorHash("Bumped");
inline constexpr int kKill = Engine::AnimatorHash("Kill");
inline constexpr int kJump = Engine::AnimatorHash("Jump");
// States.
inline constexpr int kJumpStartState = Engine::AnimatorHash("JumpStart"); ///< the fall reading waits
inline constexpr int kSwimState = Engine::AnimatorHash("Swim");
inline constexpr int kFallState = Engine::AnimatorHash("Fall");
inline constexpr int kLandState = Engine::AnimatorHash("Land");
inline constexpr int kLocomotionState = Engine::AnimatorHash("Locomotion");

} // namespace Tumbledome::CharacterAnimatorIds
