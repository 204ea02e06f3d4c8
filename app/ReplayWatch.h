#pragma once
// Watching a replay in the window: the recorded run plays in a runtime of its own, over a
// store of its own in a temporary folder (the player's save, settings and replays are
// never touched), steered by the replay alone. The viewer's controls (ReplayViewer:
// back, pause, 0.5x 1x 2x 4x, also from keys and pads) never reach the match: whatever
// the speed, the world runs the recorded frames at their recorded length, more of them
// per shown frame when faster, none while paused.
#include "app/CommandLine.h"
#include "engine/platform/Window.h"

#include <filesystem>
#include <string>

namespace App {

/// How a watch ends.
enum class WatchEnd {
    Quit, ///< the run ends with it (--replay): its report is written when the match was played out
    Menu, ///< the player chose it from the menu: the game's menu comes back (in the browser, by a reload)
};

/// Plays the replay `file` in `window` until its match is over, back is chosen or the
/// window closes. Returns the exit status (3 for a replay refused, naming why).
int WatchReplayInWindow(const Options& options, Engine::Window& window, const std::filesystem::path& executableDir,
                        const std::string& file, WatchEnd end);

} // namespace App
