#pragma once
// Which runs each command-line flag means something in. A flag that means nothing in the
// run it was given for (a window size for a headless run, a capture time without a
// capture) is refused rather than ignored, so that a mistyped command never looks as if it
// did what was asked.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace App {

/// The three kinds of run, as bits so that a flag can mean something in several.
enum RunMode : unsigned {
    kHeadless = 1u << 0,   ///< --headless: no window, the autopilot plays
    kWindowed = 1u << 1,   ///< a window a person plays in
    kScreenshot = 1u << 2, ///< --screenshot: a window the autopilot plays in, captured once
};

/// The run the parsed flags ask for.
RunMode ModeOf(bool headless, bool screenshot);

/// The first flag of the table that was given (`given` says which were) for a run it means
/// nothing in, as the one line to print; nothing when every flag fits the run.
std::optional<std::string> MisplacedFlag(RunMode mode, const std::function<bool(std::string_view)>& given);

/// The first argument that gives a value to a switch ("--headless=yes"), as the one line
/// to print; a switch is on by being written, so a value would only seem to mean something.
std::optional<std::string> SwitchWithValue(int argc, const char* const* argv);

} // namespace App
