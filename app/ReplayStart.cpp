/*
 * Serves both ends of a replay's life. For playing one back, a caller loads it, compares it with
 * the files at hand, makes a temporary folder, installs a store there and only then writes the
 * recorded save into it. For recording, RecordingReplays supplies the header and a callback that
 * fills the caller's lastReplay after a match, and WriteRecordedReplay later turns those bytes
 * into the requested file.
 */
#include "app/ReplayStart.h"

#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplaySaveState.h"
#include "content/replay/ReplayShelf.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <stdlib.h>
#include <utility>

namespace App {

std::optional<Content::Replay> LoadReplay(const std::string& file) {
    std::string problem;
    const std::string bytes = Content::ReadReplayFile(file, problem);
    std::optional<Content::Replay> replay;
    // Decoding is tried only on bytes that were read without a problem; either step leaves its
    // reason in the same string, which the message below prints.
    if (problem.empty()) replay = Content::Decode(bytes, problem);
    if (!replay) std::cerr << "tumbledome: " << file << ": " << problem << "; the replay is not played\n";
    return replay;
}

// Matches are replayed from the run's start: a replay with matchNumber 3 gives a run of three
// matches, the third being the recorded one. The other options stay as given.
Options ReplayRunOptions(const Options& options, const Content::Replay& replay) {
    Options run = options;
    run.seed = replay.seed;
    run.matches = replay.matchNumber;
    return run;
}

bool ReplayMatchesFiles(const Content::Replay& replay, const Content::RuntimeOptions& runtimeOptions,
                        const std::string& file) {
    const std::string mismatch = Content::ReplayMismatch(replay, runtimeOptions, TD_VERSION);
    if (!mismatch.empty()) std::cerr << "tumbledome: " << file << ": " << mismatch << "; the replay is not played\n";
    return mismatch.empty();
}

bool StoreReplaySave(const Content::Replay& replay, const std::string& file) {
    try {
        Content::WriteReplaySave(replay.save);
        return true;
    } catch (const Engine::PreferencesError& e) {
        std::cerr << "tumbledome: " << file << ": the save it starts from cannot be stored: " << e.what()
                  << "; the replay is not played\n";
        return false;
    }
}

Content::SessionReplays RecordingReplays(const Options& options, const Content::RuntimeOptions& runtimeOptions,
                                         const std::filesystem::path& dataDir, bool window, std::string& lastReplay) {
    Content::SessionReplays replays;
    Content::Replay header;
    header.version = TD_VERSION;
    header.seed = options.seed;
    // Read at this call, before a match can change the store, so it is the save the run starts
    // from.
    header.save = Content::ReadReplaySave();
    header.digests = Content::DigestsOf(runtimeOptions);
    header.frameSeconds = Content::kHeadlessFrameSeconds;
    replays.recordHeader = std::move(header);
    replays.window = window;
    // The callback keeps a reference to lastReplay, so that string must outlive the session using
    // it; the folder is copied.
    replays.onMatchRecorded = [dataDir, &lastReplay](const Content::Replay& replay) {
        try {
            lastReplay = Content::Encode(replay);
        } catch (const std::invalid_argument& e) {
            Engine::Log::Warning(fmt::format("The match is not kept as a replay: {}", e.what()),
                                 Engine::LogCategory::Game);
            return;
        }
        // The bytes are already in lastReplay here, so --record can still write the match when the
        // shelf refuses it.
        if (std::string problem = Content::KeepReplay(dataDir, lastReplay); !problem.empty())
            Engine::Log::Warning(fmt::format("The match is not kept as a replay: {}", problem),
                                 Engine::LogCategory::Save);
    };
    return replays;
}

int WriteRecordedReplay(const Options& options, const std::string& lastReplay, int status) {
    if (!options.record) return status;
    if (lastReplay.empty()) {
        std::cerr << "tumbledome: --record: no match finished in this run, so there is no replay to write\n";
        // Raises success to 1 but keeps a worse status: 0 becomes 1, 3 stays 3.
        return std::max(status, 1);
    }
    if (std::string problem = Content::WriteReplayFile(*options.record, lastReplay); !problem.empty()) {
        std::cerr << "tumbledome: " << problem << "\n";
        return 2;
    }
    return status;
}

std::optional<TemporaryFolder> TemporaryFolder::Make() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tumbledome-replay-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so afterwards the pattern is the path of
    // the folder made.
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "tumbledome: cannot make a folder for the replay's save: " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    return TemporaryFolder(pattern);
}

// The source's path is emptied, so its destructor removes nothing. Make relies on this when its
// temporary is moved into the returned optional.
TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : _path(std::exchange(other._path, {})) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error code form reports a failed removal without throwing from the destructor; the
    // failure is ignored.
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

} // namespace App
