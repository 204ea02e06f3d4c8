// tumbledome: plays in a window, or headless for tests, balancing and benchmarks.
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    const App::ParseResult parsed = App::ParseCommandLine(argc, argv);
    if (parsed.exitStatus) {
        (*parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.output;
        return *parsed.exitStatus;
    }
    App::Options options = parsed.options;
    if (!options.headless) {
        // The windowed renderer is not part of this build yet: play headless.
        std::cerr << "tumbledome: no window available, running headless\n";
        options.headless = true;
    }
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return App::RunHeadless(options, ec ? std::filesystem::current_path() : exe.parent_path());
}
