#pragma once
// A saved match given to the player as a file of its own, to keep or share: natively
// written into the player's download folder under a name made from the match's date
// (never over another file), in the browser offered as a download of that name. The
// file holds the kept replay's very bytes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Content {

/// The player's download folder: $XDG_DOWNLOAD_DIR, else the one the desktop's user
/// folders file names (`$XDG_CONFIG_HOME/user-dirs.dirs`), else ~/Downloads. Empty when
/// there is no home folder either.
std::filesystem::path DownloadFolder();

/// "tumbledome-replay-20270105-143000.tdreplay": the match's local date and time.
std::string ExportName(std::int64_t recordedAt);

struct ExportedReplay {
    std::string where;   ///< the file written (natively) or the download's name (browser)
    std::string problem; ///< empty when it was exported
};

/// Exports the kept replay `kept`, recorded at `recordedAt`, into `folder` (natively; the
/// browser downloads it instead). `folder` is made when missing.
ExportedReplay ExportReplay(const std::filesystem::path& kept, std::int64_t recordedAt,
                            const std::filesystem::path& folder);

} // namespace Content
