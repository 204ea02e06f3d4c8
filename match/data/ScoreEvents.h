#pragma once
// How a contestant's scored actions reach the match record: whoever sees an action
// happen (the contact rules, a character's clock without the bomb) raises one of these,
// and the game manager enters it in the current match's record (GameData). A raise
// while no match is recorded is dropped. Raisers never touch the record itself.
#include "engine/core/WorldEvent.h"
#include "match/data/GameScoreAction.h"

namespace Tumbledome {
class Contestant;
}

namespace Tumbledome::Data {

struct ScoreEvents {
    /// One more occurrence of a counted action by the contestant (null: nobody's).
    static inline Engine::WorldEvent<const Contestant*, GameScoreAction> ActionScored;
    /// Seconds more of a timed action by the contestant.
    static inline Engine::WorldEvent<const Contestant*, GameScoreAction, float> ActionTimed;
};

} // namespace Tumbledome::Data
