#pragma once
// The scored actions of a match and how each one scores; shared by the tuning table and
// the match record.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tumbledome::Data {

/// A scored action, in the order the result screens list them.
enum class GameScoreAction : std::int32_t {
    GiveBomb = 0,
    EvadeBomb = 1,
    PushCharacter = 2,
    CollisionKill = 3,
    JumpKill = 4,
};

/// How an action scores: `Count` gives points per occurrence, `Time` points per full
/// interval spent.
enum class GameScoreActionType : std::int32_t {
    Count = 0,
    Time = 1,
};

/// Every action in enumeration order.
inline constexpr std::array<GameScoreAction, 5> kAllGameScoreActions{
    GameScoreAction::GiveBomb, GameScoreAction::EvadeBomb, GameScoreAction::PushCharacter,
    GameScoreAction::CollisionKill, GameScoreAction::JumpKill};

/// The enumeration name ("GiveBomb"...), used in logs and as the key in authored data.
constexpr std::string_view ToString(GameScoreAction action) {
    switch (action) {
    case GameScoreAction::GiveBomb:
        return "GiveBomb";
    case GameScoreAction::EvadeBomb:
        return "EvadeBomb";
    case GameScoreAction::PushCharacter:
        return "PushCharacter";
    case GameScoreAction::CollisionKill:
        return "CollisionKill";
    case GameScoreAction::JumpKill:
        return "JumpKill";
    }
    return "?";
}

/// "Count" or "Time".
constexpr std::string_view ToString(GameScoreActionType type) {
    return type == GameScoreActionType::Time ? "Time" : "Count";
}

} // namespace Tumbledome::Data
