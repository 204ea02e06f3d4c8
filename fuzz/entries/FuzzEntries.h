#pragma once
// What each fuzz target does with one input: the same code runs under libFuzzer (the
// `fuzz` preset) and in the ordinary test that replays every kept input.
//
// An entry returns normally for an input the game accepts and for one it refuses with
// its own error (a ContentError, a script problem); anything else (a crash, a sanitizer
// report, another exception, a broken promise of the code under test) is a finding.
#include <span>
#include <string_view>

namespace Fuzz {

struct Target {
    std::string_view name; ///< the target's name: fuzz_<name> and fuzz/crashers/<name>/
    void (*run)(std::string_view input);
    /// Shipped files the corpus starts from, relative to the assets folder.
    std::span<const std::string_view> seeds;
};

/// Every target, in a fixed order.
std::span<const Target> Targets();
/// The target named `name`, or null.
const Target* FindTarget(std::string_view name);

/// Silences the log (a fuzzer makes millions of warnings) once per process.
void QuietLog();

} // namespace Fuzz
