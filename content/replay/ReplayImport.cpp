/*
 * Takes a replay file through a fixed chain: read, decode, compare with this game, keep. The first
 * step that gives a reason ends the import, so KeepReplay is not reached until the replay has
 * passed the checks.
 */
#include "content/replay/ReplayImport.h"

#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayShelf.h"

namespace Content {

std::string ImportReplay(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                         const RuntimeOptions& options, const std::string& version, ImportRefusal* refusal) {
    const auto refuse = [refusal](ImportRefusal kind, std::string problem) {
        // KeepReplay's result passes through here as well, so an empty problem has to count as
        // success: it sets None whatever kind was given.
        if (refusal) *refusal = problem.empty() ? ImportRefusal::None : kind;
        return problem;
    };
    std::string problem;
    const std::string bytes = ReadReplayFile(file, problem);
    if (!problem.empty()) return refuse(ImportRefusal::Unusable, problem);
    const auto replay = Decode(bytes, problem);
    if (!replay) return refuse(ImportRefusal::Unusable, problem);
    if (std::string mismatch = ReplayMismatch(*replay, options, version); !mismatch.empty())
        return refuse(ImportRefusal::OtherGame, mismatch);
    // Written as read and checked: the bytes Decode accepted are the only spelling of it.
    return refuse(ImportRefusal::NotSaved, KeepReplay(dataDir, bytes));
}

} // namespace Content
