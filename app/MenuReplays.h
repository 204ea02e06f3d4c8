#pragma once
// The window run's side of the saved matches' screen: bringing a replay in (a file
// dropped onto the window, or picked with the browser's file input) and watching one the
// player chose. Watching ends the game's runtime first (two runtimes are never alive at
// once): natively the game's loop stops, the replay plays in a runtime of its own
// (ReplayWatch) and a fresh game comes back at the menu; in the browser the page reloads
// to watch it (`?watch=N`) and reloads again to the menu.
#include "content/GameRuntime.h"
#include "engine/core/World.h"

#include <filesystem>
#include <optional>
#include <string>

namespace App {

/// Hears the screen of the game in `world` (whose handlers go with the world) for a run
/// keeping its replays in `dataDir`, checked against the files of `options`.
void HearReplaysScreen(Engine::World& world, const std::filesystem::path& dataDir,
                       const Content::RuntimeOptions& options);

/// Keeps the replay in `file` (outside input: checked whole, kept under the shelf's own
/// name) and says how it went in the log and, when it is open, on the screen.
void ImportReplayFile(Engine::World& world, const std::filesystem::path& file, const std::filesystem::path& dataDir,
                      const Content::RuntimeOptions& options);

/// Whether the player chose a saved match to watch (natively; the game's loop then stops).
bool WatchChosen();
/// The saved match chosen, taken (none when none was).
std::optional<std::string> TakeChosenWatch();

/// The kept replay numbered `number` in `dataDir`, or none.
std::optional<std::filesystem::path> KeptReplayNumbered(const std::filesystem::path& dataDir,
                                                        unsigned long long number);

} // namespace App
