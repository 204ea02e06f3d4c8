#pragma once
// The saved matches' screen (ui/screens/ReplaysScreen) on the screen canvas, over the
// menu, and the menu's control that opens it: the list comes from the data folder's kept
// replays (the store's folder), and an export goes to the player's download folder (a
// download in the browser).
#include "engine/core/SceneObject.h"

namespace Engine {
class Button;
}

namespace Tumbledome::UI {
class ReplaysScreen;
}

namespace Content {

/// Object names the tests look for.
inline constexpr const char* kReplaysScreenName = "ReplaysScreen";
inline constexpr const char* kMenuReplaysButtonName = "MenuReplaysButton";
inline constexpr const char* kReplaysBackButtonName = "ReplaysBackButton";
inline constexpr const char* kReplaysImportButtonName = "ReplaysImportButton";
inline constexpr const char* kReplaysNextButtonName = "ReplaysNextButton";
inline constexpr const char* kReplaysPreviousButtonName = "ReplaysPreviousButton";
/// Row `i`'s controls are "ReplayWatchButton<i>" and "ReplayExportButton<i>".
inline constexpr const char* kReplayWatchButtonName = "ReplayWatchButton";
inline constexpr const char* kReplayExportButtonName = "ReplayExportButton";

/// The screen on `canvas` (closed).
Tumbledome::UI::ReplaysScreen& BuildReplaysScreen(Engine::SceneObject& canvas);

/// The menu's control that opens the screen (wired by the caller once it exists).
Engine::Button& MakeMenuReplaysButton(Engine::SceneObject& menuContent);

} // namespace Content
