/*
 * Hashes the files a match depends on and words the difference between them and a recording.
 * FilesOf settles the paths, DigestsOf turns each into a name and an FNV-1a value, and
 * ReplayMismatch looks those names up in the replay. The game version is compared first, and a
 * difference there ends the check before a file is opened.
 */
#include "content/replay/ReplayDigests.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <iterator>

namespace Content {

namespace {

struct DigestedFile {
    std::string name;
    std::filesystem::path path;
};

// A path given in the options wins over the one under the assets folder. The names are the keys
// ReplayMismatch matches on, so renaming one makes earlier recordings differ.
std::vector<DigestedFile> FilesOf(const RuntimeOptions& options) {
    return {
        {"tuning", options.config.value_or(options.assets / "config" / "game_config.json")},
        {"arena", options.arena.value_or(options.assets / "arena" / "default_arena.json")},
        {"opponent tree", options.opponentTree.value_or(options.assets / "ai" / "opponent.xml")},
    };
}

// The runtime has read these files already (and refuses them past 1 MiB), so a file
// that cannot be read now gets the digest of nothing and differs from any recording.
std::uint64_t DigestOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Fnv1a64(bytes);
}

} // namespace

std::vector<ReplayDigest> DigestsOf(const RuntimeOptions& options) {
    std::vector<ReplayDigest> digests;
    for (const DigestedFile& file : FilesOf(options)) digests.push_back({file.name, DigestOf(file.path)});
    return digests;
}

std::string ReplayMismatch(const Replay& replay, const RuntimeOptions& options, const std::string& version) {
    if (replay.version != version)
        return fmt::format("it was recorded by version {} of the game, and this is version {}", replay.version,
                           version);
    const auto files = FilesOf(options);
    const auto digests = DigestsOf(options);
    std::vector<std::string> differing;
    // Both lists come from FilesOf with the same options, so index i means the same file in each.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file the recording has no digest for stays false and counts as differing.
        bool same = false;
        for (const ReplayDigest& recorded : replay.digests) {
            if (recorded.name == digests[i].name) same = recorded.value == digests[i].value;
        }
        if (!same) differing.push_back(fmt::format("the {} file {}", files[i].name, files[i].path.string()));
    }
    if (differing.empty()) return {};
    return fmt::format("{} {} from the one{} it was recorded with", fmt::join(differing, " and "),
                       differing.size() == 1 ? "differs" : "differ", differing.size() == 1 ? "" : "s");
}

} // namespace Content
