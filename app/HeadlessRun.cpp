#include "app/HeadlessRun.h"

#include "app/GameStart.h"
#include "app/ReplayStart.h"
#include "app/Report.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplaySaveState.h"
#include "content/replay/ReplayShelf.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace App {

namespace {

// A headless run with neither limit given is the demo: the autopilot plays one match.
constexpr int kDemoMatches = 1;

// One line per match, for a person watching the demo.
void PrintSummary(const nlohmann::ordered_json& report) {
    for (const auto& match : report["matches"]) {
        std::cout << "Match: " << (match["result"] == "win" ? "won" : "lost") << " in " << match["rounds"].size()
                  << " round(s), " << match["player"]["points"].get<int>() << " points\n";
        for (const auto& round : match["rounds"]) {
            std::cout << "  round " << round["number"].get<int>() << ": " << round["bombPasses"].get<int>()
                      << " bomb passes, " << round["pushes"].get<int>() << " pushes, " << round["slams"].get<int>()
                      << " slams, ended by " << round["endCause"].get<std::string>() << "\n";
        }
    }
}

// One run: a runtime of its own over `dataDir`, played as the options say, or as
// `playback` says when given. Fills `reportText` when a report was asked for; returns
// the exit status of the run.
int RunOnce(const Options& given, const std::filesystem::path& executableDir, const std::filesystem::path& dataDir,
            const Content::Replay* playback, std::string& reportText) {
    // Every run counts its own log lines, as a process of its own would.
    Engine::Log::ResetCounters();
    const Options options = playback ? ReplayRunOptions(given, *playback) : given;
    auto runtimeOptions = RuntimeOptionsFor(options, executableDir);
    if (!runtimeOptions) return kContentErrorStatus;
    runtimeOptions->tester = false; // also when a windowed run fell back to headless
    if (playback && !ReplayMatchesFiles(*playback, *runtimeOptions, *options.replay)) return kContentErrorStatus;

    // The store installs itself for the game; without a usable file, reads give
    // defaults and writes report the failure (logged by the store).
    Engine::Preferences preferences(Engine::Preferences::FileIn(dataDir));
    struct RestorePreferences {
        Engine::Preferences* previous;
        ~RestorePreferences() { Engine::Preferences::SetCurrent(previous); }
    } restorePreferences{Engine::Preferences::SetCurrent(&preferences)};
    PrepareRun(options, dataDir);
    if (playback && !StoreReplaySave(*playback, *options.replay)) return kContentErrorStatus;
    // Nothing to feel headless: the pulses are recorded, and the report counts them.
    Engine::RecordingHapticsBackend haptics;
    Engine::HapticsBackend* previousHaptics = Engine::Haptics::SetCurrent(&haptics);
    struct RestoreHaptics {
        Engine::HapticsBackend* previous;
        ~RestoreHaptics() { Engine::Haptics::SetCurrent(previous); }
    } restoreHaptics{previousHaptics};
    const std::unique_ptr<Content::GameRuntime> runtime = CreateRuntime(*runtimeOptions);
    if (!runtime) return kContentErrorStatus;

    const auto wallStart = std::chrono::steady_clock::now();
    // Nobody watches: the look-and-feel work is skipped (the report is the same either way).
    runtime->World().Presented(false);
    // Every match the autopilot plays is recorded and kept (not one that --result ends:
    // that ending is not the player's input).
    Content::SessionReplays replays;
    std::string lastReplay;
    replays.playback = playback;
    if (!playback && !options.result)
        replays = RecordingReplays(options, *runtimeOptions, dataDir, /*window=*/false, lastReplay);
    Content::HeadlessSession session(*runtime, std::move(replays));
    if (options.idle) session.IdlePlayer();
    if (options.result) session.EndFirstMatch(*options.result == "win", static_cast<float>(options.resultAfter));
    int status = 0;
    const bool demo = !options.matches && !options.frames;
    if (options.matches || demo) {
        const int matches = options.matches.value_or(kDemoMatches);
        // Far more than any match needs: 10 minutes of simulated time per match (a
        // replay ends where its recording did, back in the menu: ten seconds past that,
        // it is not the recorded run).
        const long long cap = playback ? static_cast<long long>(playback->frames) + 600
                                       : static_cast<long long>(matches + 1) * 60 * 60 * 10;
        if (!session.PlayMatches(matches, options.frames.value_or(cap))) {
            Engine::Log::Error(fmt::format("The matches did not finish within {} frames", options.frames.value_or(cap)),
                               Engine::LogCategory::Game);
            status = 1;
        }
    } else {
        session.RunFrames(*options.frames);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (demo && !options.report) {
        nlohmann::ordered_json summary;
        session.AddToReport(summary);
        PrintSummary(summary);
    }
    if (options.report) reportText = BuildReport(runtime->World(), RunFacts{options.seed, wall}, session);
    return WriteRecordedReplay(options, lastReplay, status);
}

// The data folders of a --runs run: run-1, run-2, ... made inside the data directory.
// Folders left by an earlier run are refused, before anything plays, rather than
// emptied: nothing saved is ever removed and no run starts from another's save.
std::optional<std::vector<std::filesystem::path>> FreshRunFolders(const std::filesystem::path& dataDir, int count) {
    std::vector<std::filesystem::path> folders;
    for (int index = 1; index <= count; ++index) {
        const std::filesystem::path folder = dataDir / fmt::format("run-{}", index);
        std::error_code ec;
        if (std::filesystem::exists(folder, ec) || ec) {
            std::cerr << "tumbledome: --runs needs fresh data folders, and " << folder.string()
                      << " exists already; pass an empty --data-dir\n";
            return std::nullopt;
        }
        folders.push_back(folder);
    }
    for (const std::filesystem::path& folder : folders) {
        if (std::string problem = Engine::EnsureDirectory(folder); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return std::nullopt;
        }
    }
    return folders;
}

} // namespace

int RunHeadless(const Options& options, const std::filesystem::path& executableDir) {
    // Standard output carries the report; everything else goes to stderr.
    Engine::Log::SetConsoleLevel(options.report && *options.report == "-" ? Engine::LogLevel::Warning
                                                                          : Engine::LogLevel::Message);
    const std::filesystem::path dataDir = PrepareDataDirectory(options);
    std::optional<Content::Replay> playback;
    if (options.replay) {
        playback = LoadReplay(*options.replay);
        if (!playback) return kContentErrorStatus;
    }
    const Content::Replay* replay = playback ? &*playback : nullptr;
    std::string text;
    int status = 0;
    if (!options.runs) {
        if (replay) {
            // Played in a store of its own: a replay never touches the player's save.
            const std::optional<TemporaryFolder> folder = TemporaryFolder::Make();
            if (!folder) return 2;
            status = RunOnce(options, executableDir, folder->Path(), replay, text);
        } else {
            status = RunOnce(options, executableDir, dataDir, nullptr, text);
        }
        if (status == kContentErrorStatus) return status;
    } else {
        // Each run's report as it would be on its own, listed in order.
        const auto folders = FreshRunFolders(dataDir, *options.runs);
        if (!folders) return 2;
        std::vector<std::string> reports;
        for (const std::filesystem::path& folder : *folders) {
            std::string runText;
            const int runStatus = RunOnce(options, executableDir, folder, replay, runText);
            if (runStatus == kContentErrorStatus) return runStatus;
            status = std::max(status, runStatus);
            reports.push_back(std::move(runText));
        }
        if (options.report) text = RunsReportText(reports);
    }
    if (options.report) {
        if (std::string problem = WriteReport(*options.report, text); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return 2;
        }
    }
    return status;
}

} // namespace App
