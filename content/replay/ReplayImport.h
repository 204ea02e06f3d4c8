#pragma once
// A replay brought in from outside (a file dropped onto the window, shared by another
// player): kept among the data folder's replays only when it is one this game plays
// back, checked as any replay is (size, checksum, every value, the game's version and
// the digests of the files at hand). The kept copy is the shelf's own next file: nothing
// the file holds or is named chooses where anything is written.
#include "content/GameRuntime.h"

#include <filesystem>
#include <string>

namespace Content {

/// Why an import was refused, as the player is told it.
enum class ImportRefusal {
    None,
    Unusable,  ///< unreadable, damaged, cut short, too large, or no replay at all
    OtherGame, ///< another version of the game, or other tuning, arena or opponent files
    NotSaved,  ///< sound, but it could not be written among the replays
};

/// Keeps the replay in `file` among `dataDir`'s replays (ReplayShelf). Returns the empty
/// string, or why it is refused ("the file is damaged (its checksum does not match)"),
/// with the kind of refusal in `refusal` when given.
std::string ImportReplay(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                         const RuntimeOptions& options, const std::string& version, ImportRefusal* refusal = nullptr);

} // namespace Content
