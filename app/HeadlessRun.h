#pragma once
#include "app/CommandLine.h"

#include <filesystem>

namespace App {

/// Runs the game without a window and writes the report when asked. Returns the
/// process exit status (0, or 3 for invalid authored data). The shipped assets are
/// looked for from `executableDir` unless --assets names them.
int RunHeadless(const Options& options, const std::filesystem::path& executableDir);

} // namespace App
