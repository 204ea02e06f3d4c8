// tumbledome: plays in a window, or headless for tests, balancing and benchmarks.
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"

#include <filesystem>
#include <iostream>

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
    if (options.screenshot && options.headless) {
        std::cerr << "tumbledome: --screenshot needs a window; leave out --headless (see --help)\n";
        return 2;
    }
    if (options.runs && !options.headless) {
        std::cerr << "tumbledome: --runs is for headless runs; add --headless (see --help)\n";
        return 2;
    }
    if (auto status = App::CheckNamedFiles(options)) return *status;
    if (!options.headless) {
        // Without a display (and without SDL_VIDEODRIVER=offscreen) the game plays headless.
        if (auto status = App::RunWindowed(options, exeDir)) return *status;
        options.headless = true;
    }
    return App::RunHeadless(options, exeDir);
}
