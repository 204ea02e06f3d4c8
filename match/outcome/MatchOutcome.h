#pragma once
// What a won match earned and moved: the stage played, the player's scored actions as
// the result lists them, the coins they are worth and the wallet before and after.
//
// The match decides it once, in the frame after the game over of a won match (once every
// game-over handler, the analytics report of the level won among them, has read the
// stage): the stage advance (a won final: the next tournament's first turn) and the
// wallet's credit are written in one transaction. Whatever shows the result afterwards
// only shows what is already stored, so a game killed during the count-up or the coins'
// flight has lost nothing and credits nothing twice.
#include "match/config/GameScoreActions.h"
#include "match/data/GameScoreAction.h"

#include <string>
#include <vector>

namespace Tumbledome {
class Contestant;
}

namespace Tumbledome::Data {

class GameData;

struct MatchOutcome {
    /// One row of the result: a scored action of the player, its coins and its figure.
    struct Line {
        GameScoreAction action{};
        std::string label;
        std::string icon;
        bool timed = false;
        int coins = 0;
        int count = 0;        ///< occurrences of a counted action
        float seconds = 0.0f; ///< seconds of a timed action
    };

    int wonLevel = 0;        ///< the stage played (before the advance)
    int wonWorld = 0;        ///< the tournament played (before the advance)
    std::vector<Line> lines; ///< in the record's order; their coins are the points
    int earned = 0;
    int walletBefore = 0; ///< the stored total the credit was added to
    int walletAfter = 0;  ///< the stored total after it; walletBefore when the commit was refused
    bool committed = false;

    /// Captures the stage played, lists `player`'s scored actions of `record` by the
    /// scoring table `actions`, and commits the advance with the credit. A refused commit
    /// is logged and changes nothing (the outcome then credits nothing).
    static MatchOutcome DecideWon(const GameData* record, const Contestant* player, const GameScoreActions& actions);
};

} // namespace Tumbledome::Data
