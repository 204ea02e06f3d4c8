// A replay brought in from outside is kept only when it passes every check a replay
// gets, under the shelf's own name; anything else is refused with the reason and leaves
// the kept replays as they were.
#include "content/replay/ReplayImport.h"

#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Stream-buffer iterators take each byte as it is, where formatted reading would skip white space.
// A file that cannot be opened gives an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ReplayImport, AGoodReplayIsKeptUnderTheShelfsNameAndADamagedOrForeignOneIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("td-import-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Content::RuntimeOptions options;
    options.assets = fs::path(TD_SOURCE_DIR) / "assets";

    Content::Replay replay;
    replay.version = "test";
    // Digests of the assets the import is checked against, and the version passed to it below, so
    // that this replay has nothing to be refused for.
    replay.digests = Content::DigestsOf(options);
    replay.frames = 120;
    replay.inputs = {{60, {0.5f, 0.5f}, 0}};
    const std::string good = Content::Encode(replay);
    // Named as a path elsewhere would be: the name chooses nothing.
    const fs::path shared = dir / "..%2fescape.tdreplay";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // import reads them.
    std::ofstream(shared, std::ios::binary) << good;
    ASSERT_EQ(Content::ImportReplay(shared, dir / "data", options, "test"), "");
    const auto kept = Content::KeptReplays(dir / "data");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename(), "replay-000001.tdreplay");
    EXPECT_EQ(Read(kept[0]), good);

    std::string flipped = good;
    // One flipped bit, and the checksum is left as it was, so that is what must give the damage
    // away.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x04);
    Content::Replay foreign = replay;
    // Flipping a bit guarantees a different digest. Encode then writes a correct checksum for it,
    // so only the comparison with the game's own files can refuse this one.
    foreign.digests[1].value ^= 1; // recorded in another arena
    using Content::ImportRefusal;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
        ImportRefusal kind; ///< what the player is told
    };
    // The first three cannot be read as a replay at all, while the last is well formed but belongs
    // to other content, hence the different kind. Cutting 9 bytes takes the four of the checksum
    // and five of the data before it.
    const std::vector<Case> refused = {
        {"flipped", flipped, "checksum", ImportRefusal::Unusable},
        {"cut", good.substr(0, good.size() - 9), "cut short", ImportRefusal::Unusable},
        {"another game's file", "GIF89a not a replay", "not a replay", ImportRefusal::Unusable},
        {"another arena's", Content::Encode(foreign), "arena file", ImportRefusal::OtherGame},
    };
    for (const Case& c : refused) {
        const fs::path file = dir / (std::string(c.name) + ".tdreplay");
        std::ofstream(file, std::ios::binary) << c.bytes;
        // Starts as None, so a refusal that failed to set the kind would fail the comparison
        // below.
        ImportRefusal kind = ImportRefusal::None;
        const std::string problem = Content::ImportReplay(file, dir / "data", options, "test", &kind);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    // The same file that was accepted above: only the version it is checked against has changed.
    // The kind is optional and left out here.
    EXPECT_NE(Content::ImportReplay(shared, dir / "data", options, "another version").find("version"),
              std::string::npos);
    EXPECT_NE(Content::ImportReplay(dir / "missing.tdreplay", dir / "data", options, "test"), "");
    // Still the one replay accepted at the start: the refusals neither added a file nor removed
    // it.
    EXPECT_EQ(Content::KeptReplays(dir / "data").size(), 1u) << "nothing refused is kept";
    fs::remove_all(dir);
}

} // namespace
