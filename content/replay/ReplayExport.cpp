/*
 * Copies a kept replay out to the player under a dated name. ExportReplay reads the bytes through
 * ReadReplayFile, offers them to the web page first, and writes into the given folder when that
 * declines. DownloadFolder works out a folder from the environment and the desktop's settings, but
 * ExportReplay does not call it: the caller passes the folder in.
 */
#include "content/replay/ReplayExport.h"

#include "content/replay/ReplayShelf.h"
#include "engine/platform/WebPage.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace Content {

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The download folder a desktop's user-dirs.dirs names: a line
// XDG_DOWNLOAD_DIR="$HOME/Downloads" (or an absolute path). Nothing else of it is read.
fs::path FromUserDirs(const fs::path& home) {
    const std::string config = Environment("XDG_CONFIG_HOME");
    const fs::path file = (config.empty() ? home / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=\"";
    while (std::getline(in, line)) {
        if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // Six characters go, slash included, because appending a path that starts with a slash
        // would replace home.
        if (value.starts_with("$HOME/")) return home / value.substr(6);
        if (value.starts_with('/')) return value;
    }
    return {};
}

} // namespace

fs::path DownloadFolder() {
    // A relative path is passed over, since it would depend on the working directory.
    if (const fs::path given = Environment("XDG_DOWNLOAD_DIR"); given.is_absolute()) return given;
    const fs::path home = Environment("HOME");
    if (!home.is_absolute()) return {};
    if (fs::path named = FromUserDirs(home); !named.empty()) return named;
    return home / "Downloads";
}

std::string ExportName(std::int64_t recordedAt) {
    const auto seconds = static_cast<std::time_t>(recordedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so January 2027 is held as 127 and 0.
    return fmt::format("tumbledome-replay-{:04}{:02}{:02}-{:02}{:02}{:02}.tdreplay", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

ExportedReplay ExportReplay(const fs::path& kept, std::int64_t recordedAt, const fs::path& folder) {
    std::string problem;
    const std::string bytes = ReadReplayFile(kept, problem);
    if (!problem.empty()) return {{}, fmt::format("{} {}", kept.string(), problem)};
    const std::string name = ExportName(recordedAt);
    if (Engine::WebPage::Download(name, bytes)) return {name, {}};
    if (folder.empty()) return {{}, "there is no home folder to write into"};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {{}, fmt::format("cannot make {}: {}", folder.string(), ec.message())};
    // Another export of the same match gets a number rather than replacing a file.
    fs::path file = folder / name;
    const std::string stem = file.stem().string();
    // The stem stays that of the first name, so suffixes do not pile up: with the plain name and
    // -2 taken, the next export gets -3. With ec given, a failing exists reports false and ends
    // the loop instead of throwing.
    for (int copy = 2; fs::exists(file, ec); ++copy) file = folder / fmt::format("{}-{}.tdreplay", stem, copy);
    if (std::string written = WriteReplayFile(file, bytes); !written.empty()) return {{}, written};
    return {file.string(), {}};
}

} // namespace Content
