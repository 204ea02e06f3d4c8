#pragma once
// The replays kept in the data folder: the last `kKeptReplays` matches, one file each,
// `replays/replay-<number>.tdreplay`, numbered in the order they were played. Keeping
// another removes the oldest beyond the limit (only files of that name pattern: nothing
// else in the folder is touched).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

inline constexpr std::size_t kKeptReplays = 20;

/// The replays folder of a data folder.
std::filesystem::path ReplaysFolder(const std::filesystem::path& dataDir);

/// The number in a kept replay's name (replay-000012.tdreplay: 12), or none for any other file.
std::optional<unsigned long long> KeptReplayNumber(const std::filesystem::path& file);

/// The kept replays, oldest first.
std::vector<std::filesystem::path> KeptReplays(const std::filesystem::path& dataDir);

/// Writes `bytes` as the newest kept replay (to a temporary name, then renamed, so a
/// kill leaves no half file under a replay's name) and removes the oldest beyond the
/// limit. Returns the empty string or what went wrong.
std::string KeepReplay(const std::filesystem::path& dataDir, std::string_view bytes);

/// Writes `bytes` to `file` the same way. Returns the empty string or what went wrong.
std::string WriteReplayFile(const std::filesystem::path& file, std::string_view bytes);

/// The bytes of a replay file, at most kMaxReplayBytes + 1 of them read (so a larger
/// file is refused by Decode, not read whole), or the reason it cannot be read.
std::string ReadReplayFile(const std::filesystem::path& file, std::string& problem);

} // namespace Content
