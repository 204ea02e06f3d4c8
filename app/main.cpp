// tumbledome: plays in a window, or headless for tests, balancing and benchmarks.
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"

#include <filesystem>
#include <iostream>
#include <utility>

int main(int argc, char** argv) {
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (parsed.exitStatus) {
        (*parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.output;
        return *parsed.exitStatus;
    }
    App::Options options = parsed.options;
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path exeDir = ec ? std::filesystem::current_path() : exe.parent_path();
    if (auto status = App::CheckNamedFiles(options)) return *status;
    // Held until the game ends: a second game on the same folder is refused.
    Engine::DataDirectoryLock dataLock;
    if (auto status = App::TakeDataDirectory(options, dataLock)) return *status;
    if (!options.headless) {
        // Without a display (and without SDL_VIDEODRIVER=offscreen) the game plays headless.
        if (auto status = App::RunWindowed(options, exeDir)) return *status;
        options.headless = true;
    }
    return App::RunHeadless(options, exeDir);
}
