#pragma once
// The files a match ran with, by digest: the tuning, the arena and the opponents' tree.
// A replay recorded against other files would play another match, so it is refused.
#include "content/GameRuntime.h"
#include "content/replay/ReplayFile.h"

#include <string>
#include <vector>

namespace Content {

/// The digests of the files `options` names (the shipped ones where it names none).
std::vector<ReplayDigest> DigestsOf(const RuntimeOptions& options);

/// What differs between `replay` and the files and game at hand ("the arena file
/// assets/arena/goals.json differs from the one it was recorded with"), or the empty
/// string when nothing does.
std::string ReplayMismatch(const Replay& replay, const RuntimeOptions& options, const std::string& version);

} // namespace Content
