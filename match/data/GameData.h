#pragma once
// The current match's record of scored actions, per character: occurrences of counted
// actions and seconds of timed ones. Created afresh for every match by the game manager.
#include "match/config/GameConfig.h"
#include "match/data/GameScoreAction.h"

#include <map>
#include <vector>

namespace Kestrelworks::Internal::DataBank {
class Event;
}

namespace Tumbledome {
class Contestant;
}

namespace Tumbledome::Data {

class GameData {
public:
    /// `actionAdded` (may be null) is raised after every change. `config` supplies the
    /// scoring table, read at each use; it must outlive the record.
    GameData(Kestrelworks::Internal::DataBank::Event* actionAdded, const GameConfig& config);

    /// One more occurrence of `action` for `subject`.
    void AddAction(const Contestant* subject, GameScoreAction action);
    /// Adds `duration` seconds of `action` for `subject`.
    void IncreaseActionDuration(const Contestant* subject, GameScoreAction action, float duration);

    /// The configured kind; throws std::out_of_range for an action missing from the table.
    GameScoreActionType GetActionType(GameScoreAction action) const;
    int GetActionCount(const Contestant* subject, GameScoreAction action) const;
    float GetActionDuration(const Contestant* subject, GameScoreAction action) const;
    /// Whole intervals in the recorded duration (at most INT_MAX).
    int GetTimedActionCount(const Contestant* subject, GameScoreAction action) const;
    /// Any record of the action in the map of its kind, even below one interval.
    bool HasPerformedAction(const Contestant* subject, GameScoreAction action) const;
    /// Count times points; saturates at INT_MAX, never negative.
    int GetPoints(const Contestant* subject, GameScoreAction action) const;
    /// Sum over every action present in the subject's count map and in its duration map;
    /// saturates at INT_MAX, never negative.
    int GetTotalPoints(const Contestant* subject) const;
    /// Performed actions in enumeration order.
    std::vector<GameScoreAction> GetCharacterActions(const Contestant* subject) const;

private:
    const GameScoreActionData& Entry(GameScoreAction action) const;
    void RaiseAdded() const;

    std::map<const Contestant*, std::map<GameScoreAction, int>> _actionCounts;
    std::map<const Contestant*, std::map<GameScoreAction, float>> _actionDurations;
    Kestrelworks::Internal::DataBank::Event* _actionAdded;
    const GameConfig& _config;
};

} // namespace Tumbledome::Data
