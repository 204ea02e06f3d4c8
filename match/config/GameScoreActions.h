#pragma once
// The scoring table of the tuning configuration: for each scored action, how it is shown
// and how it scores.
#include "match/data/GameScoreAction.h"

#include <map>
#include <string>

namespace Tumbledome::Data {

/// How one action is shown and scored.
struct GameScoreActionData {
    std::string label; ///< name shown on the result screens
    std::string icon;  ///< name of the icon image shown on the result screens; empty: none
    GameScoreActionType type = GameScoreActionType::Count; ///< how the action scores
    /// Bounds a loaded table keeps to: points per occurrence, and seconds per interval.
    static constexpr int kMaxPoint = 10000;
    static constexpr float kMinTimeInterval = 0.01f;
    static constexpr float kMaxTimeInterval = 3600.0f;

    int point = 0; ///< points per occurrence (`Count`) or per full interval (`Time`), 0..kMaxPoint
    /// Seconds per scored interval; used by `Time` only, kMinTimeInterval..kMaxTimeInterval there.
    float timeInterval = 0.0f;

    friend bool operator==(const GameScoreActionData&, const GameScoreActionData&) = default;
};

/// Table from action to its scoring. Every action that can be recorded must have an entry;
/// reading an absent one with `at()` throws, which is the missing-key error callers expect.
/// A loaded configuration always lists all five actions.
using GameScoreActions = std::map<GameScoreAction, GameScoreActionData>;

} // namespace Tumbledome::Data
