#include "app/HeadlessRun.h"

#include "app/Report.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Preferences.h"

#include <chrono>
#include <iostream>

namespace App {

namespace {

// A headless run with no limit given still ends: ten simulated seconds.
constexpr int kDefaultFrames = 600;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

} // namespace

int RunHeadless(const Options& options) {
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

    // The store installs itself for the game; without a usable file, reads give
    // defaults and writes report the failure (logged by the store).
    Engine::Preferences preferences(Engine::Preferences::FileIn(dataDir));
    Engine::Preferences::SetCurrent(&preferences);

    Engine::Random::InitState(options.seed);
    const auto wallStart = std::chrono::steady_clock::now();
    Engine::World world;
    const int frames = options.frames.value_or(kDefaultFrames);
    world.RunFrames(frames, kHeadlessFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (options.report) {
        const std::string text = BuildReport(world, RunFacts{options.seed, wall});
        if (std::string problem = WriteReport(*options.report, text); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace App
