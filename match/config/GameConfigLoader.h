#pragma once
// Loads the tuning configuration from its authored JSON file.
#include "match/config/GameConfig.h"

#include <string>
#include <string_view>

namespace Tumbledome {

/// Reads assets/config/game_config.json (or any file of its shape) into a GameConfig.
///
/// The file is one object whose keys are the field names of GameConfig. A key that is
/// absent keeps the default of a freshly created configuration; the former key
/// "gameDuration" is read as `gameRoundDuration` (when both are present the new key wins
/// and the old one is reported). Values are written as: numbers for float and int fields
/// (ints without a fraction), true/false, [x, y] / [x, y, z] arrays, colours [r, g, b, a]
/// in 0..1, and `gameActions` as an object keyed by action name:
///   "GiveBomb": {"label": "...", "icon": "...", "type": "Count" | "Time", "point": 10,
///                "timeInterval": 1}
/// listing all five actions, `timeInterval` > 0 for `Time` actions.
///
/// Errors: a file that cannot be read or parsed, a value of the wrong type or outside the
/// field's sane range (see GameConfigFields), an incomplete scoring table throw
/// Engine::ContentError naming the file, the key and what was expected. An unknown key is
/// a warning (category Content) naming the file and the key.
class GameConfigLoader {
public:
    /// Where the shipped file lies under the assets root.
    static constexpr std::string_view kAssetPath = "config/game_config.json";

    /// Reads and checks the file at `path`; `path` is also the name used in messages.
    static GameConfig LoadFile(const std::string& path);
    /// Reads and checks `text` as the content of a file named `fileName`.
    static GameConfig LoadText(std::string_view text, const std::string& fileName);
};

} // namespace Tumbledome
