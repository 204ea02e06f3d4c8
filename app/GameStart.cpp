/*
 * Carries out the steps a run needs before its first frame, sharing the Options and the data
 * folder path between them. TakeDataDirectory settles the folder and writes it back into the
 * options, PrepareDataDirectory opens the log there, and PrepareRun then seeds the random numbers
 * and applies a chosen stage to the save. Problems the user must fix are printed to standard error
 * and end the run through a status, an empty optional or a null pointer. Problems the game can
 * live with, such as a folder that cannot be made, are logged and the run goes on.
 */
#include "app/GameStart.h"

#include "app/Report.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FontFile.h"
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "services/roostkit/Roostkit.h"

#include <fmt/format.h>

#include <iostream>

namespace App {

// The caller owns the lock and must keep it for the whole run, since the folder is released when
// it is destroyed.
std::optional<int> TakeDataDirectory(Options& options, Engine::DataDirectoryLock& lock) {
    if (!options.dataDir) {
        const auto folder = Engine::DefaultDataDirectory();
        if (!folder) {
            std::cerr << "tumbledome: neither HOME nor XDG_DATA_HOME is set, so there is no data folder for the "
                         "save; pass --data-dir DIR\n";
            return 2;
        }
        // Stored in the options so that later steps use this same folder instead of working it out
        // again.
        options.dataDir = folder->string();
    }
    const std::filesystem::path dataDir(*options.dataDir);
    // The folder has to exist before it can be locked. EnsureDirectory answers with an empty
    // string on success, so text here means failure, and the run goes on without a lock.
    if (!Engine::EnsureDirectory(dataDir).empty()) return std::nullopt; // said by PrepareDataDirectory
    // Stays 0 unless Take fills it in; the message below names a process only for a positive
    // number.
    long holder = 0;
    std::string problem;
    switch (lock.Take(dataDir, holder, problem)) {
    case Engine::DataDirectoryLock::Outcome::Held:
        return std::nullopt;
    case Engine::DataDirectoryLock::Outcome::HeldElsewhere:
        std::cerr << "tumbledome: the data folder " << dataDir.string() << " is in use by another game"
                  << (holder > 0 ? fmt::format(" (process {})", holder) : std::string{})
                  << "; close it first, or give this one another --data-dir\n";
        return 2;
    // Being unable to lock is not proof of another game, so this leads to the warning below
    // instead of status 2.
    case Engine::DataDirectoryLock::Outcome::Unavailable:
        break;
    }
    Engine::Log::Warning(fmt::format("{}; another game could share this data folder", problem),
                         Engine::LogCategory::Save);
    return std::nullopt;
}

std::filesystem::path PrepareDataDirectory(const Options& options) {
    // TakeDataDirectory named it; "." only for a caller that skipped that.
    const std::filesystem::path dataDir(options.dataDir.value_or("."));
    // Tried again even after TakeDataDirectory, which keeps quiet about a failure; this is where
    // it gets logged. The path is returned either way, and only the log file is left out.
    if (std::string problem = Engine::EnsureDirectory(dataDir); !problem.empty()) {
        Engine::Log::Error(problem, Engine::LogCategory::Engine);
    } else {
        Engine::Log::AddFile((dataDir / "tumbledome.log").string());
    }
    return dataDir;
}

std::optional<Content::RuntimeOptions> RuntimeOptionsFor(const Options& options,
                                                         const std::filesystem::path& executableDir) {
    Content::RuntimeOptions runtimeOptions;
    // A folder given by --assets is taken without any search, so the other places are not tried as
    // a fallback.
    if (options.assets) {
        runtimeOptions.assets = *options.assets;
    } else if (auto found = Content::FindAssets(executableDir)) {
        runtimeOptions.assets = *found;
    } else {
        std::cerr << "tumbledome: cannot find the assets folder (looked in $TUMBLEDOME_ASSETS, the installed "
                     "data folder, above the program and in the source tree); pass --assets DIR\n";
        return std::nullopt;
    }
    Engine::Log::Message(fmt::format("Authored data from {}", runtimeOptions.assets.string()),
                         Engine::LogCategory::Content);
    // Without these flags the fields keep the defaults of RuntimeOptions.
    if (options.config) runtimeOptions.config = *options.config;
    if (options.arena) runtimeOptions.arena = *options.arena;
    // The command line already refuses --tester with --headless; this keeps the rule for options
    // filled in some other way.
    runtimeOptions.tester = options.tester && !options.headless;
    runtimeOptions.language = options.language;
    return runtimeOptions;
}

void PrepareRun(const Options& options, const std::filesystem::path& dataDir) {
    // A --runs run comes through here once per run, so each one starts from the same seed instead
    // of carrying on the previous run's sequence.
    Engine::Random::InitState(options.seed);
    if (options.stage) {
        try {
            // A chosen stage is a returning player's save: the first-play tutorial and the
            // newcomer's gentler first match are behind them.
            Tumbledome::Data::PlayerSave::Instance().CurrentLevel(*options.stage);
            // If storing the stage throws, this write is skipped as well, so the tutorial mark is
            // not set without the stage.
            Tumbledome::Data::PlayerSave::Instance().HasSeenTutorial(true);
        } catch (const Engine::PreferencesError& e) {
            // A save that cannot be written does not stop the run; it plays on from the stage
            // already saved.
            Engine::Log::Error(fmt::format("--stage {}: {}; the saved stage is kept", *options.stage, e.what()),
                               Engine::LogCategory::Save);
        }
    }
    // Follows the folder passed in, so under --runs each run's events go to its own folder.
    Kestrelworks::Roostkit::Roostkit::EventsFile(dataDir / "analytics.jsonl");
}

std::optional<int> CheckNamedFiles(const Options& options) {
    if (options.report) {
        // An empty answer means the target can be written. Checks stop at the first problem, in
        // the order report, replay, font, so one run prints one reason.
        if (std::string problem = CheckReportTarget(*options.report); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return 2;
        }
    }
    if (options.record) {
        // Standard output is the report's: a replay is always a file.
        const std::string target = *options.record == "-" ? std::string("./-") : *options.record;
        // "-" is checked as "./-", a file of that name in the working directory.
        if (std::string problem = CheckReportTarget(target, "replay file"); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return 2;
        }
    }
    if (options.font) {
        if (std::string problem = Engine::FontFileProblem(*options.font); !problem.empty()) {
            std::cerr << "tumbledome: " << *options.font << ": " << problem << "\n";
            // A bad font counts as unusable content and ends with 3, while a target that cannot be
            // written ends with 2.
            return kContentErrorStatus;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Content::GameRuntime> CreateRuntime(const Content::RuntimeOptions& options) {
    try {
        // Only content errors become a null pointer, which the headless run turns into status 3;
        // other exceptions pass through to the caller.
        return std::make_unique<Content::GameRuntime>(options);
    } catch (const Engine::ContentError& e) {
        std::cerr << "tumbledome: " << e.what() << "\n";
        return nullptr;
    }
}

} // namespace App
