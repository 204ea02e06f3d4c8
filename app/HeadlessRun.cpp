#include "app/HeadlessRun.h"

#include "app/Report.h"
#include "content/GameRuntime.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Preferences.h"

#include <chrono>
#include <iostream>
#include <memory>

namespace App {

namespace {

// A headless run with no limit given still ends: ten simulated seconds.
constexpr int kDefaultFrames = 600;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

} // namespace

int RunHeadless(const Options& options, const std::filesystem::path& executableDir) {
    // Standard output carries the report; everything else goes to stderr.
    Engine::Log::SetConsoleLevel(options.report && *options.report == "-" ? Engine::LogLevel::Warning
                                                                          : Engine::LogLevel::Message);
    const std::filesystem::path dataDir = options.dataDir ? std::filesystem::path(*options.dataDir)
                                                          : Engine::DefaultDataDirectory();
    if (std::string problem = Engine::EnsureDirectory(dataDir); !problem.empty()) {
        Engine::Log::Error(problem, Engine::LogCategory::Engine);
    } else {
        Engine::Log::AddFile((dataDir / "tumbledome.log").string());
    }

    Content::RuntimeOptions runtimeOptions;
    if (options.assets) {
        runtimeOptions.assets = *options.assets;
    } else if (auto found = Content::FindAssets(executableDir)) {
        runtimeOptions.assets = *found;
    } else {
        std::cerr << "tumbledome: cannot find the assets folder; pass --assets DIR\n";
        return 3;
    }
    if (options.config) runtimeOptions.config = *options.config;
    if (options.arena) runtimeOptions.arena = *options.arena;

    // The store installs itself for the game; without a usable file, reads give
    // defaults and writes report the failure (logged by the store).
    Engine::Preferences preferences(Engine::Preferences::FileIn(dataDir));
    Engine::Preferences::SetCurrent(&preferences);
    Engine::Random::InitState(options.seed);

    std::unique_ptr<Content::GameRuntime> runtime;
    try {
        runtime = std::make_unique<Content::GameRuntime>(runtimeOptions);
    } catch (const Engine::ContentError& e) {
        std::cerr << "tumbledome: " << e.what() << "\n";
        return 3;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    runtime->LoadGame();
    const int frames = options.frames.value_or(kDefaultFrames);
    runtime->World().RunFrames(frames, kHeadlessFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (options.report) {
        const std::string text = BuildReport(runtime->World(), RunFacts{options.seed, wall});
        if (std::string problem = WriteReport(*options.report, text); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace App
