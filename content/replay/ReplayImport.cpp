#include "content/replay/ReplayImport.h"

#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayShelf.h"

namespace Content {

std::string ImportReplay(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                         const RuntimeOptions& options, const std::string& version) {
    std::string problem;
    const std::string bytes = ReadReplayFile(file, problem);
    if (!problem.empty()) return problem;
    const auto replay = Decode(bytes, problem);
    if (!replay) return problem;
    if (std::string mismatch = ReplayMismatch(*replay, options, version); !mismatch.empty()) return mismatch;
    // Written as read and checked: the bytes Decode accepted are the only spelling of it.
    return KeepReplay(dataDir, bytes);
}

} // namespace Content
