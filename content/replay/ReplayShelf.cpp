/*
 * Stores replays as numbered files and reads them back. The directory itself is the only record:
 * Numbered scans it on each call and sorts by the number in the name, and both the listing and the
 * choice of the next number rest on that. KeepReplay writes the new file first and trims the
 * oldest afterwards, so a failed write costs no older replay.
 */
#include "content/replay/ReplayShelf.h"

#include "content/replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>

namespace Content {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "replay-";
constexpr std::string_view kSuffix = ".tdreplay";

} // namespace

std::optional<unsigned long long> KeptReplayNumber(const fs::path& file) {
    const std::string name = file.filename().string();
    // The prefix and suffix take 16 characters, so a name must have at least 17; this also keeps
    // the subtraction below from wrapping around.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits(name.data() + kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle part must be a number that fits: "12a" stops short of the end, and too many
    // digits report an error.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

namespace {

std::vector<std::pair<unsigned long long, fs::path>> Numbered(const fs::path& dataDir) {
    std::vector<std::pair<unsigned long long, fs::path>> found;
    std::error_code ec;
    // When the folder is missing, the error code form yields an empty range, so the result is an
    // empty list.
    for (const auto& entry : fs::directory_iterator(ReplaysFolder(dataDir), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (auto number = KeptReplayNumber(entry.path())) found.emplace_back(*number, entry.path());
    }
    // Pairs compare by number first, which puts 1000000 after 999999, where sorting by name would
    // put it before.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

fs::path ReplaysFolder(const fs::path& dataDir) { return dataDir / "replays"; }

std::vector<fs::path> KeptReplays(const fs::path& dataDir) {
    std::vector<fs::path> files;
    for (auto& [number, file] : Numbered(dataDir)) files.push_back(std::move(file));
    return files;
}

std::string WriteReplayFile(const fs::path& file, std::string_view bytes) {
    // The added ending means KeptReplayNumber refuses a leftover temporary file, so it is not
    // listed or counted.
    const fs::path temporary = fs::path(file).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check brings out errors from the final flush, before the rename can
        // replace a good file.
        out.close();
        if (!out) return fmt::format("cannot write {}", temporary.string());
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return fmt::format("cannot write {}: {}", file.string(), ec.message());
    }
    return {};
}

std::string KeepReplay(const fs::path& dataDir, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(ReplaysFolder(dataDir), ec);
    if (ec) return fmt::format("cannot make {}: {}", ReplaysFolder(dataDir).string(), ec.message());
    auto kept = Numbered(dataDir);
    // Counting goes on from the highest number: with 5, 6 and 9 present the new file is 10, so
    // gaps are not filled.
    const unsigned long long number = kept.empty() ? 1 : kept.back().first + 1;
    const fs::path file = ReplaysFolder(dataDir) / fmt::format("{}{:06}{}", kPrefix, number, kSuffix);
    if (std::string problem = WriteReplayFile(file, bytes); !problem.empty()) return problem;
    kept.emplace_back(number, file);
    while (kept.size() > kKeptReplays) {
        // A failed removal is not reported, as the new replay is already kept; the file is found
        // again by the next scan.
        fs::remove(kept.front().second, ec);
        kept.erase(kept.begin());
    }
    return {};
}

std::string ReadReplayFile(const fs::path& file, std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        problem = "is not a file";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = fmt::format("cannot be read: {}", std::strerror(errno));
        return {};
    }
    std::string bytes(kMaxReplayBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early, so the count of bytes read gives the
    // true size.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    problem.clear();
    return bytes;
}

} // namespace Content
