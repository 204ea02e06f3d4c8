#pragma once
// The command line of the tumbledome executable.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

/// A window or screenshot size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

/// Smallest and largest side `--size` accepts.
inline constexpr int kMinSizeSide = 64;
inline constexpr int kMaxSizeSide = 8192;

struct Options {
    bool headless = false;
    std::uint64_t seed = 1;
    std::optional<int> matches;        ///< play this many matches, then stop
    std::optional<int> frames;         ///< run this many frames, then stop
    std::optional<int> runs;           ///< headless: this many independent runs in one process
    std::optional<std::string> record; ///< headless: write the replay of the run's last match here
    std::optional<std::string> replay; ///< play this replay, watched or headless (seed, stage and matches from it)
    std::optional<int> watch;          ///< windowed: watch the data directory's kept replay numbered so, then the menu
    std::optional<std::string> report; ///< "-" for stdout, otherwise a file path
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::optional<std::string> config;
    std::optional<std::string> arena;
    std::optional<std::string> screenshot; ///< save the frame at `at` seconds of game time as this PNG, then exit
    double at = 1.0;                       ///< game time of the screenshot
    double menuSeconds = 3.0;              ///< screenshot runs: how long the autopilot looks at the menu before playing
    std::optional<std::string> moment;     ///< screenshot runs: "pass", "slam" or "last-seconds" after `at`
    std::optional<std::string> font;       ///< TrueType font for the interface
    std::optional<PixelSize> size;         ///< window (and screenshot) size; the window's default without it
    std::optional<std::string> result; ///< "win" or "lose": the first match ends so, `resultAfter` seconds into play
    double resultAfter = 12.0;
    std::optional<int> stage;            ///< saved tournament stage to start at, 0 (first turn) to 3 (final)
    bool tester = false;                 ///< the tuning configurator is built (windowed runs only)
    bool idle = false;                   ///< headless and screenshot runs: the player's character gets no input
    bool autopilot = false;              ///< windowed play: the autopilot plays, as in headless runs
    std::optional<std::string> show;     ///< screenshot runs: the view opened (see --show)
    std::optional<std::string> language; ///< --lang: the language of this run (a shipped code, as listed)
};

/// Result of parsing: the options, or an exit status with the text to print
/// (help goes to stdout with status 0; errors are one line with status 2).
struct ParseResult {
    Options options;
    std::optional<int> exitStatus;
    std::string output;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

} // namespace App
