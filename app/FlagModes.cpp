/*
 * Decides which command-line flags fit the kind of run asked for and words the refusals.
 * SwitchWithValue looks at the raw arguments before parsing; ModeOf and MisplacedFlag work on the
 * parsed result. One table of mode bits and reasons drives the misplaced-flag check, so a new flag
 * limited to some runs needs a row there. Each refusal is a finished line with its newline, and an
 * empty optional means there is nothing to refuse.
 */
#include "app/FlagModes.h"

#include <fmt/format.h>

#include <array>

namespace App {

namespace {

// The views point at string literals, which live as long as the program, so rows can be copied or
// kept freely.
struct FlagUse {
    std::string_view flag;
    unsigned modes;       ///< RunMode bits in which the flag means something
    std::string_view why; ///< what the flag needs, for the refusal
};

// One line per flag that does not mean something in every run; flags not listed do.
constexpr std::array kFlagUses{
    FlagUse{"--screenshot", kScreenshot, "a capture needs a window; leave out --headless"},
    FlagUse{"--at", kScreenshot, "it is the time of the --screenshot capture"},
    FlagUse{"--menu-seconds", kScreenshot, "it is the autopilot's time on the menu before a --screenshot"},
    FlagUse{"--moment", kScreenshot, "it chooses the moment of the --screenshot capture"},
    FlagUse{"--show", kScreenshot, "it opens a view for the --screenshot capture"},
    FlagUse{"--size", kWindowed | kScreenshot, "it is the size of a window"},
    FlagUse{"--tester", kWindowed | kScreenshot, "the configurator needs a window"},
    FlagUse{"--lang", kWindowed | kScreenshot, "it is the language of the texts a window shows"},
    FlagUse{"--autopilot", kWindowed, "headless runs are always played by the autopilot; a --screenshot run too"},
    FlagUse{"--runs", kHeadless, "runs one after another are for --headless play"},
    FlagUse{"--idle", kHeadless | kScreenshot, "it turns the autopilot off, and in a window you steer yourself"},
    FlagUse{"--record", kHeadless | kWindowed, "it writes the replay of a match played, headless or in a window"},
    FlagUse{"--replay", kHeadless | kWindowed, "a replay plays through, headless or watched; leave out --screenshot"},
    FlagUse{"--watch", kWindowed, "a saved match is watched in a window"},
};

// Switches take no value: "--headless=no" would otherwise turn the run headless.
constexpr std::array<std::string_view, 6> kSwitches{"--headless",  "--tester", "--idle",
                                                    "--autopilot", "--help",   "--version"};

std::string_view ModeName(RunMode mode) {
    switch (mode) {
    case kHeadless:
        return "a --headless run";
    case kScreenshot:
        return "a --screenshot run";
    case kWindowed:
        // Leaves the switch for the return below, which also gives a value outside the enum a
        // name.
        break;
    }
    return "a windowed run without --screenshot";
}

} // namespace

RunMode ModeOf(bool headless, bool screenshot) {
    // Headless wins when both are given. "--headless --screenshot a.png" is thus a headless run,
    // and MisplacedFlag then refuses --screenshot with the advice to leave out --headless.
    if (headless) return kHeadless;
    return screenshot ? kScreenshot : kWindowed;
}

std::optional<std::string> MisplacedFlag(RunMode mode, const std::function<bool(std::string_view)>& given) {
    for (const FlagUse& use : kFlagUses) {
        // For --size the bits are 2 | 4 = 6; in a headless run 6 & 1 is 0, so the flag is refused
        // if it was given. Table order picks the flag named when several are misplaced:
        // --screenshot comes before --at.
        if ((use.modes & mode) != 0 || !given(use.flag)) continue;
        return fmt::format("tumbledome: {} means nothing in {}: {} (see --help)\n", use.flag, ModeName(mode), use.why);
    }
    return std::nullopt;
}

std::optional<std::string> SwitchWithValue(int argc, const char* const* argv) {
    // Starts at 1 to pass over the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After a bare "--" the arguments are no longer read as flags.
        if (arg == "--") break;
        for (std::string_view name : kSwitches) {
            // The length test keeps the index inside the argument. For "--idle=1" the name has 6
            // characters and position 6 holds the equals sign; plain "--idle" is too short to
            // match.
            if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
                // At most 48 characters of the value are quoted, which keeps the message short.
                // For "--idle=" the start equals the length, which substr allows, and the quotes
                // stay empty.
                return fmt::format("tumbledome: {} is a switch and takes no value, got \"{}\" (see --help)\n", name,
                                   arg.substr(name.size() + 1, 48));
            }
        }
    }
    return std::nullopt;
}

} // namespace App
