#pragma once
// The viewer's controls over a replay watched in a window (ui/screens/ReplayViewer): a
// canvas of its own above every screen of the replayed game, kept across its scene loads,
// with a bar of controls at the bottom (back, pause, the four speeds) and a clear panel
// under them that takes every other tap, so that no touch of the viewer reaches the
// replayed match's stick or screens.
#include "engine/core/World.h"

namespace Tumbledome::UI {
class ReplayViewer;
}

namespace Content {

/// Object names the tests look for.
inline constexpr const char* kReplayViewerName = "ReplayViewer";
inline constexpr const char* kReplayViewerBackButtonName = "ReplayViewerBackButton";

/// Builds the controls into `world` (before the replayed game boots).
Tumbledome::UI::ReplayViewer& BuildReplayViewer(Engine::World& world);

} // namespace Content
