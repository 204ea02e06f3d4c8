#pragma once
// The interface of the game scene: one screen canvas with a screen per game state (main
// menu with its quit question and progression strip, in-game, and the victory and lose
// screens of ResultScreensBuilder), the HUD widgets with the leaderboard, the navigation of back and confirm presses
// (ScreenNavigation, on the canvas), and the fade cover on a canvas of its own above
// everything. Each screen is shown on
// its state's entry and hidden on its exit; the HUD follows the round clock and the
// round counter.
//
// The layout is made for a 1280 x 720 reference and holds from landscape 1280 x 720 to
// portrait 1080 x 2340: everything is pinned to an edge or the centre and no row is wider
// than the narrowest canvas (about 650 units in portrait); a landscape phone's canvas is
// only about 650 units high, which the menu's column fits with its settings control
// beside the play control.
#include "engine/core/World.h"

namespace Tumbledome {
class GameManager;
class Level;
} // namespace Tumbledome

namespace Content {

struct GameAssets;
struct GameContent;

/// Object names the headless driver and the tests look for.
inline constexpr const char* kScreenCanvasName = "ScreenCanvas";
inline constexpr const char* kMenuPlayButtonName = "PlayButton";
inline constexpr const char* kResultContinueButtonName = "ContinueButton";
inline constexpr const char* kQuitQuestionName = "QuitQuestion";
inline constexpr const char* kQuitYesButtonName = "YesButton";
inline constexpr const char* kQuitNoButtonName = "NoButton";
inline constexpr const char* kVolumeName = "Volume";
inline constexpr const char* kVolumeSliderName = "VolumeSlider";

/// Builds the screens into `world` (called by BuildGameScene, before the state machine's
/// object so that every panel has taken its starting pose when the first state is entered).
/// The leaderboard ranks `level`'s contestants by `manager`'s match record.
void BuildScreens(Engine::World& world, const GameContent& content, const GameAssets& assets,
                  Tumbledome::GameManager& manager, Tumbledome::Level& level);

} // namespace Content
