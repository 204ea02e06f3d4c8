#pragma once
// The game scene: the arena, the managers of the match, the state machine and every
// binding between the data assets and the operations they reach.
#include "arena/layout/ArenaLayout.h"
#include "match/config/GameConfig.h"

#include <memory>

namespace Engine {
class AnimatorController;
class World;
} // namespace Engine

namespace Content {

/// What the game scene is built from; loaded once by the runtime.
struct GameContent {
    Tumbledome::GameConfig config;
    Tumbledome::ArenaLayout arena;
    std::shared_ptr<const Engine::AnimatorController> characterController;
};

inline constexpr const char* kGameSceneName = "Game";

/// Builds the game scene into `world` (called by the scene loader).
void BuildGameScene(Engine::World& world, const GameContent& content);

} // namespace Content
