#pragma once
// The screens of the win and lose states: the victory screen (title, the wallet at the
// top, the tournament timeline with the stage's name, the result panel whose coins fly
// to the wallet, continue once they have landed) and the lose screen (title, timeline,
// stage name, continue after a moment). Also the wallet counter, which the menu shows
// as well.
#include "engine/core/SceneObject.h"
#include "ui/screens/ScreenNavigation.h"

namespace Tumbledome::UI {
class WalletCounter;
}

namespace Content {

struct GameAssets;

inline constexpr const char* kVictoryScreenName = "WinScreen";
inline constexpr const char* kLoseScreenName = "LoseScreen";
inline constexpr const char* kResultPanelName = "ResultPanel";
inline constexpr const char* kWalletName = "Wallet";
inline constexpr const char* kTimelineName = "TournamentTimeline";

Tumbledome::UI::ScreenNavigation::ResultControls BuildVictoryScreen(Engine::SceneObject& canvas,
                                                                    const GameAssets& assets);
Tumbledome::UI::ScreenNavigation::ResultControls BuildLoseScreen(Engine::SceneObject& canvas, const GameAssets& assets);

/// A coin icon and the total beside it, at `place`'s size, under `parent`.
Tumbledome::UI::WalletCounter& BuildWallet(Engine::SceneObject& parent, Engine::Vec2 anchor, Engine::Vec2 pivot,
                                           Engine::Vec2 position);

} // namespace Content
