#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

namespace App {

namespace {

// "WxH" (an x or X between two whole numbers, nothing else) with each side in range.
std::optional<PixelSize> ReadSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto side = [](std::string_view digits, int& value) {
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc{} && end == digits.data() + digits.size() && value >= kMinSizeSide &&
               value <= kMaxSizeSide;
    };
    PixelSize size;
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App app{"Tumbledome: roll, pass the bomb, stay in the dome.", "tumbledome"};
    app.add_flag("--headless", o.headless, "run without a window; the player is steered by an autopilot");
    app.add_option("--seed", o.seed, "seed of the run's random numbers")->check(CLI::NonNegativeNumber);
    app.add_option("--matches", o.matches, "play this many matches, then stop")->check(CLI::Range(0, 1000000));
    app.add_option("--frames", o.frames, "run this many frames, then stop")->check(CLI::Range(0, 100000000));
    app.add_option("--stage", o.stage,
                   "start at this stage of the saved tournament: 0 first turn, 1 quarter, 2 semi final, 3 final "
                   "(stored in the data directory's save)")
        ->check(CLI::Range(0, 3));
    app.add_option("--result", o.result,
                   "end the first match with this result (win or lose) --result-after seconds into its play, "
                   "to look at the result screens")
        ->check(CLI::IsMember({"win", "lose"}));
    app.add_option("--result-after", o.resultAfter, "seconds of play before --result ends the first match")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--report", o.report, "write the JSON report to FILE, or - for standard output");
    app.add_option("--data-dir", o.dataDir, "folder for preferences, analytics events and logs");
    app.add_option("--assets", o.assets, "root folder of the authored data")->check(CLI::ExistingDirectory);
    app.add_option("--config", o.config, "tuning configuration file replacing the shipped one")
        ->check(CLI::ExistingFile);
    app.add_option("--arena", o.arena, "arena file replacing the shipped one")->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot,
                   "render the game (the autopilot plays) and save the frame at --at seconds as a PNG, then exit");
    app.add_option("--at", o.at, "game time of the screenshot in seconds")->check(CLI::Range(0.0, 3600.0));
    app.add_option("--menu-seconds", o.menuSeconds, "screenshot runs: seconds in the menu before the autopilot plays")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--font", o.font, "TrueType font for the interface")->check(CLI::ExistingFile);
    std::string sizeText;
    app.add_option("--size", sizeText, "window and screenshot size in pixels, WxH (each side 64..8192)")
        ->check(CLI::Validator(
            [](std::string& value) {
                return ReadSize(value) ? std::string{}
                                       : "expected WxH with each side " + std::to_string(kMinSizeSide) + ".." +
                                             std::to_string(kMaxSizeSide) + ", got " + value;
            },
            "WxH"));
    try {
        app.parse(argc, argv);
        if (!sizeText.empty()) o.size = ReadSize(sizeText);
    } catch (const CLI::CallForHelp&) {
        result.exitStatus = 0;
        result.output = app.help();
    } catch (const CLI::ParseError& e) {
        result.exitStatus = 2;
        std::string message = e.what();
        // CLI11 messages may span lines; the contract is one line.
        for (char& c : message) {
            if (c == '\n') c = ' ';
        }
        result.output = "tumbledome: " + message + " (see --help)\n";
    }
    return result;
}

} // namespace App
