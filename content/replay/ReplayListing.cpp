/*
 * Builds the menu's match list by reading and decoding each kept replay file; a file that fails
 * either step is logged and skipped.
 */
#include "content/replay/ReplayListing.h"

#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayShelf.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Content {

std::vector<SavedMatch> SavedMatches(const std::filesystem::path& dataDir) {
    std::vector<SavedMatch> matches;
    const auto kept = KeptReplays(dataDir);
    // KeptReplays returns the oldest first, so walking it backwards puts the newest match on top.
    for (auto file = kept.rbegin(); file != kept.rend(); ++file) {
        std::string problem;
        const std::string bytes = ReadReplayFile(*file, problem);
        std::optional<Replay> replay;
        if (problem.empty()) replay = Decode(bytes, problem);
        if (!replay) {
            Engine::Log::Warning(fmt::format("{}: {}; not listed", file->string(), problem), Engine::LogCategory::Save);
            continue;
        }
        // A file of an older format names the stage its run started at, which is its first
        // match's.
        int stage = replay->matchStage;
        // A later match keeps the -1, since the run's starting stage does not tell where that
        // match was played.
        if (stage < 0 && replay->matchNumber == 1) stage = replay->save.stage;
        matches.push_back({*file, replay->recordedAt, stage, replay->won});
    }
    return matches;
}

} // namespace Content
