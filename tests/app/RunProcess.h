#pragma once
// Runs the tumbledome executable the build made and captures what it prints.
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

} // namespace AppTest
