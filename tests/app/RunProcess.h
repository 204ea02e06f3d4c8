#pragma once
// Runs the tumbledome executable the build made and captures what it prints.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace AppTest {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Path of the executable under test (from TD_TUMBLEDOME, set by ctest).
std::string TumbledomePath();

/// Runs the executable with `args`, without a shell, with $TUMBLEDOME_ASSETS set to the
/// source tree's assets unless the environment sets it already.
ProcessResult RunTumbledome(const std::vector<std::string>& args);

/// A headless run worth repeating, by name: its arguments besides the report and data.
struct SampleRun {
    std::string name;
    std::vector<std::string> args;
};

/// A first-turn match, two matches from the semi final, and a match in the goals arena.
const std::vector<SampleRun>& SampleRuns();

/// An empty folder of the system's temporary folder for one test (made or emptied).
std::filesystem::path FreshTestDir(const std::string& name);

/// A report's JSON text without its wall time (the one figure a run cannot repeat).
nlohmann::json ReportWithoutWallTime(const std::string& text);
nlohmann::json ReportWithoutWallTime(nlohmann::json report);

} // namespace AppTest
