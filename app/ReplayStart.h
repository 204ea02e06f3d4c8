#pragma once
// What a run that plays a replay back does before its first frame, headless or in a
// window: read and check the file, check it against the files at hand, and start from
// the save it recorded, in a store of its own that is thrown away afterwards.
#include "app/CommandLine.h"
#include "content/GameRuntime.h"
#include "content/replay/ReplayFile.h"

#include <filesystem>
#include <optional>

namespace App {

/// The replay in `file`; none (after printing the file and why it is refused) when it
/// cannot be read or is not a sound replay.
std::optional<Content::Replay> LoadReplay(const std::string& file);

/// The options of a run that plays `replay`: its seed and its number of matches.
Options ReplayRunOptions(const Options& options, const Content::Replay& replay);

/// Whether `replay` was recorded by this version with the files `runtimeOptions` names;
/// prints what differs when not.
bool ReplayMatchesFiles(const Content::Replay& replay, const Content::RuntimeOptions& runtimeOptions,
                        const std::string& file);

/// Writes the recorded save into the current store; false (after printing why) when
/// the store refuses.
bool StoreReplaySave(const Content::Replay& replay, const std::string& file);

/// A folder made for a replay's store and removed, with everything in it, afterwards.
class TemporaryFolder {
public:
    /// None (after printing why) when no folder can be made.
    static std::optional<TemporaryFolder> Make();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& Path() const { return _path; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : _path(std::move(path)) {}
    std::filesystem::path _path;
};

} // namespace App
