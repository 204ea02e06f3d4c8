#pragma once
// The game scene: the arena, the managers of the match, the state machine and every
// binding between the data assets and the operations they reach.
#include "arena/layout/ArenaLayout.h"
#include "match/config/GameConfig.h"
#include "results/WorldList.h"

#include <memory>

namespace Engine {
class AnimatorController;
class World;
namespace BT {
class TreeScript;
}
} // namespace Engine

namespace Tumbledome {
class NameGenerator;
}

namespace Content {

/// What the game scene is built from; loaded once by the runtime.
struct GameContent {
    Tumbledome::GameConfig config;
    Tumbledome::ArenaLayout arena;
    std::shared_ptr<const Engine::AnimatorController> characterController;
    std::shared_ptr<const Engine::AnimatorController> fadeCoverController;        ///< the screen fade's cover
    std::shared_ptr<const Engine::AnimatorController> tutorialGesturesController; ///< the hint's gestures
    std::shared_ptr<const Engine::AnimatorController> tutorialMessageController;  ///< the hint's message
    std::shared_ptr<const Engine::AnimatorController> cameraController;           ///< the camera views' states
    /// The opponents' behaviour tree; null when its file failed to load (the problems
    /// were logged once, and the opponents stand idle while the game goes on).
    std::shared_ptr<const Engine::BT::TreeScript> opponentTree;
    /// The opponents' display names, shared by every level built from this content.
    std::shared_ptr<Tumbledome::NameGenerator> opponentNames;
    /// The worlds of the menu's progression timeline, one per tournament.
    Tumbledome::Data::WorldList worlds;
    bool tester = false; ///< build the tuning configurator (RuntimeOptions::tester)
};

inline constexpr const char* kGameSceneName = "Game";

/// Builds the game scene into `world` (called by the scene loader).
void BuildGameScene(Engine::World& world, const GameContent& content);

} // namespace Content
