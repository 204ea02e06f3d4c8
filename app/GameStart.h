#pragma once
// What every run of the game does before its first frame, headless or in a window:
// the data directory and its log, the assets, the seed, analytics, the runtime.
#include "app/CommandLine.h"
#include "content/GameRuntime.h"
#include "engine/platform/DataDirectory.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace App {

/// Names the run's data directory (`--data-dir`, else the user's data folder) in
/// `options.dataDir`, makes it when absent and locks it for as long as `lock` lives.
/// Returns status 2 (after printing why) when no folder can be named (neither HOME nor
/// XDG_DATA_HOME is set, and no --data-dir) or another game holds the folder; none when the
/// run may go on. A folder that cannot be made or locked (read-only) is left to the
/// store, which then saves nothing and says so.
std::optional<int> TakeDataDirectory(Options& options, Engine::DataDirectoryLock& lock);

/// The data directory of the run (named by TakeDataDirectory), its log file opened.
/// A directory that cannot be made is logged; the run goes on without the file.
std::filesystem::path PrepareDataDirectory(const Options& options);

/// The runtime's options from the command line; none (after printing why) when the
/// assets folder cannot be found.
std::optional<Content::RuntimeOptions> RuntimeOptionsFor(const Options& options,
                                                         const std::filesystem::path& executableDir);

/// Seeds the run's random numbers and sends analytics to the data directory. Call after
/// the preferences store is installed.
void PrepareRun(const Options& options, const std::filesystem::path& dataDir);

/// Loads the authored content; null (after printing the file, place and problem) when it
/// is unreadable or invalid.
std::unique_ptr<Content::GameRuntime> CreateRuntime(const Content::RuntimeOptions& options);

/// Checks, before any window or frame, the files the command line names: a --report
/// that cannot be written (status 2) and a --font that is not a font (status 3). Prints
/// why and returns the exit status, or none when both are fine.
std::optional<int> CheckNamedFiles(const Options& options);

/// Exit status for unreadable or invalid authored data.
inline constexpr int kContentErrorStatus = 3;

} // namespace App
