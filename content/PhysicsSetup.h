#pragma once
// The game's physics layers and which of them collide.
#include "engine/physics/PhysicsLayers.h"

namespace Content {

/// Layers beyond the engine's defaults: the slam volume under each bubble and the hit box
/// on top of it, which meet only each other, so a slam needs one character to come
/// down onto another.
inline constexpr int kSlamAttackLayer = 7;
inline constexpr int kSlamHitBoxLayer = 8;
inline constexpr int kBumperLayer = 9;

Engine::PhysicsLayers GameLayers();

} // namespace Content
