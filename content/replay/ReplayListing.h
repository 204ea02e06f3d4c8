#pragma once
// The saved matches as the menu lists them: each kept replay's date, stage and result,
// read from its file (checked as any replay is; a file that is not a sound replay is
// left out of the list, and left where it is).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Content {

struct SavedMatch {
    std::filesystem::path file;
    std::int64_t recordedAt = 0; ///< seconds since 1970 (UTC)
    int stage = 0;               ///< the tournament stage it was played at, 0 (first turn) to 3 (final); -1 unknown
    bool won = false;
};

/// The kept replays of `dataDir`, newest first.
std::vector<SavedMatch> SavedMatches(const std::filesystem::path& dataDir);

} // namespace Content
