#pragma once
// The HUD's leaderboard: three rows at the left edge, below the knock-out messages and hints, the crown on the
// leader, and the leader announced on the leader event (the camera listens to it).
#include "engine/core/SceneObject.h"

namespace Content {

struct GameAssets;

inline constexpr const char* kLeaderBoardName = "LeaderBoard";

/// Builds the board under `hud`; it refreshes on every scored action and knock-out.
void BuildLeaderBoard(Engine::SceneObject& hud, const GameAssets& assets);

} // namespace Content
