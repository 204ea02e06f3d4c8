#pragma once
// The HUD's leaderboard: three rows in the bottom-left corner, clear of the player's
// bubble (just below the middle of the view) and of the messages and hints at the top, the crown on the
// leader, and the leader announced on the leader event (the camera listens to it).
#include "engine/core/SceneObject.h"

namespace Tumbledome {
class GameManager;
class Level;
} // namespace Tumbledome

namespace Content {

struct GameAssets;

inline constexpr const char* kLeaderBoardName = "LeaderBoard";

/// Builds the board under `hud`, ranking `level`'s contestants by `manager`'s match
/// record; it refreshes on every scored action and knock-out.
void BuildLeaderBoard(Engine::SceneObject& hud, const GameAssets& assets, Tumbledome::GameManager& manager,
                      Tumbledome::Level& level);

} // namespace Content
