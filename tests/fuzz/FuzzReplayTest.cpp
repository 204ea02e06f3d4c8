// Every input a fuzz target was ever stopped by, kept under fuzz/crashers/<target>/, and
// the shipped files each target's corpus starts from, run through the target's entry in
// the ordinary builds (release, and debug under the sanitizers). A regression crashes or
// aborts this test.
#include "fuzz/entries/FuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace Fuzz {
// The test's name already says which target it is.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
} // namespace Fuzz

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public ::testing::TestWithParam<Fuzz::Target> {};

TEST_P(FuzzReplay, KeptInputsAndShippedSeedsRunCleanly) {
    Fuzz::QuietLog();
    const Fuzz::Target& target = GetParam();
    std::vector<fs::path> inputs;
    for (std::string_view seed : target.seeds) inputs.push_back(fs::path(TD_SOURCE_DIR) / "assets" / seed);
    const fs::path kept = fs::path(TD_SOURCE_DIR) / "fuzz" / "crashers" / target.name;
    if (fs::is_directory(kept)) {
        for (const auto& entry : fs::directory_iterator(kept)) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        ASSERT_TRUE(fs::is_regular_file(input));
        EXPECT_NO_THROW(target.run(Read(input)));
    }
    RecordProperty("inputs", static_cast<int>(inputs.size()));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(Fuzz::Targets().begin(), Fuzz::Targets().end()),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
