#pragma once
// The scoring table of the tuning configuration: for each scored action, how it is shown
// and how it scores.
#include "match/data/GameScoreAction.h"

#include <map>
#include <string>

namespace Tumbledome::Data {

/// How one action is shown and scored.
struct GameScoreActionData {
    std::string label;  ///< name shown on the result screens
    std::string icon;   ///< name of the icon image shown on the result screens; empty: none
    GameScoreActionType type = GameScoreActionType::Count; ///< how the action scores
    int point = 0;      ///< points per occurrence (`Count`) or per full interval (`Time`), >= 0
    float timeInterval = 0.0f; ///< seconds per scored interval; used by `Time` only, > 0 there

    friend bool operator==(const GameScoreActionData&, const GameScoreActionData&) = default;
};

/// Table from action to its scoring. Every action that can be recorded must have an entry;
/// reading an absent one with `at()` throws, which is the missing-key error callers expect.
/// A loaded configuration always lists all five actions when it lists any.
using GameScoreActions = std::map<GameScoreAction, GameScoreActionData>;

} // namespace Tumbledome::Data
