#pragma once
// What a run that plays a replay back does before its first frame, headless or in a
// window: read and check the file, check it against the files at hand, and start from
// the save it recorded, in a store of its own that is thrown away afterwards.
#include "app/CommandLine.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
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

/// How a run records its matches: each kept in the data folder's replays (the last 20),
/// the latest one's bytes left in `lastReplay` for --record; a window's run with its
/// frames and choices (`window`). Call once the run's store is installed (the save a
/// recording starts from is read there).
Content::SessionReplays RecordingReplays(const Options& options, const Content::RuntimeOptions& runtimeOptions,
                                         const std::filesystem::path& dataDir, bool window, std::string& lastReplay);

/// Writes --record FILE from `lastReplay`; returns the run's exit status after it (1
/// when no match finished, 2 when the file cannot be written).
int WriteRecordedReplay(const Options& options, const std::string& lastReplay, int status);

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
