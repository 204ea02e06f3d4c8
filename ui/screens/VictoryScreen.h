#pragma once
// The win state's screen: the tournament timeline with the stage just won, every
// surviving character dancing, and the result panel turning the player's scored actions
// into coins that count up and then fly to the wallet at the top.
//
// The save moves when the match is decided, before anything is counted: in the frame
// after the game over of a won match (once every game-over handler, the analytics report
// of the level won among them, has read the stage) the stage advance (a won final: the
// next tournament's first turn) and the wallet's credit are written in one transaction.
// Everything after that only shows what is already stored, so a game killed during the
// count-up or the flight has lost nothing and credits nothing twice.
//
// The screens read the stage captured before the advance, so both show the stage that
// was just played. Continue appears once the coins have landed.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "match/data/GameScoreAction.h"
#include "ui/screens/ResultScreen.h"

#include <string>
#include <vector>

namespace Tumbledome::UI {

class CustomLevelResultPanelPlayer;
class TournamentPosition;
class TournamentTimeline;
class WalletCounter;

class VictoryScreen : public ResultScreen {
public:
    Engine::Ref<TournamentPosition> tournamentPosition;
    Engine::Ref<TournamentTimeline> timeline;
    Engine::Ref<CustomLevelResultPanelPlayer> resultPanelPlayer;
    Engine::Template counterResultRowTemplate; ///< row for timed actions (CustomizedCounterResultRow)
    Engine::Ref<WalletCounter> wallet;         ///< the total at the top; the coins fly to its icon
    float collectDelay = 0.35f;                ///< seconds between the counted coins and their flight

    /// One row of the result, as decided at the game over.
    struct ResultLine {
        Data::GameScoreAction action{};
        std::string label;
        std::string icon;
        bool timed = false;
        int coins = 0;
        int count = 0;
        float seconds = 0.0f;
    };

    /// Decides the won match once: captures the stage played, lists the player's scored
    /// actions and commits the advance with the credit. A refused commit is logged and
    /// changes nothing (the result still plays; the wallet shows the old total).
    void DecideVictory();

    /// The stage and tournament played (before the advance).
    int WonLevel() const { return _wonLevel; }
    int WonWorld() const { return _wonWorld; }
    /// Coins earned by the match decided last, and the stored total before and after.
    int EarnedCoins() const { return _earned; }
    int WalletBefore() const { return _walletBefore; }
    int WalletAfter() const { return _walletAfter; }
    const std::vector<ResultLine>& Lines() const { return _lines; }
    /// True once the coins have landed (continue is then out).
    bool IsResultOver() const { return _resultOver; }

    void ShowScreen() override;

protected:
    void OnPlayStop(bool win) override;
    void OnLoadLevel() override;
    void OnShow() override;

private:
    Engine::Routine DecideAfterGameOver();
    Engine::Routine ShowResult();
    void FillPanel();
    Engine::Routine PlayResult();

    bool _decided = false;
    bool _pendingDecision = false; ///< a won game over was seen; the decision follows next frame
    bool _resultOver = false;
    int _wonLevel = 0;
    int _wonWorld = 0;
    int _earned = 0;
    int _walletBefore = 0;
    int _walletAfter = 0;
    std::vector<ResultLine> _lines;
};

} // namespace Tumbledome::UI
