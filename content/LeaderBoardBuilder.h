#pragma once
// The HUD's leaderboard: three rows in the bottom-left corner, clear of the player's
// bubble (just below the middle of the view) and of the messages and hints at the top, the crown on the
// leader, and the leader announced on the leader event (the camera listens to it).
#include "engine/core/SceneObject.h"

namespace Content {

struct GameAssets;

inline constexpr const char* kLeaderBoardName = "LeaderBoard";

/// Builds the board under `hud`; it refreshes on every scored action and knock-out.
void BuildLeaderBoard(Engine::SceneObject& hud, const GameAssets& assets);

} // namespace Content
