#pragma once
#include "app/CommandLine.h"

#include <filesystem>
#include <optional>

namespace App {

/// Exit status when a screenshot was asked for but no window could be opened.
inline constexpr int kNoWindowStatus = 4;

/// Plays the game in a window, or (with --screenshot) renders the autopilot's run and
/// saves the frame at the asked game time. Returns the exit status, or nothing when no
/// window can be opened for play (the caller then runs headless).
std::optional<int> RunWindowed(const Options& options, const std::filesystem::path& executableDir);

} // namespace App
