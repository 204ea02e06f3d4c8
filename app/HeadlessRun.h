#pragma once
#include "app/CommandLine.h"

namespace App {

/// Runs the game without a window and writes the report when asked. Returns the
/// process exit status (0, or 3 for invalid authored data).
int RunHeadless(const Options& options);

} // namespace App
