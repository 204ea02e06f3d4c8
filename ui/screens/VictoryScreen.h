#pragma once
// The win state's screen: the tournament timeline with the stage just won, every
// surviving character dancing, and the result panel turning the player's scored actions
// into coins that count up and then fly to the wallet at the top.
//
// The screen only shows what the match decided (GameManager::Outcome, MatchOutcome): the
// stage advance and the wallet's credit are already stored when it counts, so a game
// killed during the count-up or the flight has lost nothing and credits nothing twice.
//
// The screen shows the stage the outcome captured before the advance, the stage that was
// just played. Continue appears once the coins have landed.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "match/outcome/MatchOutcome.h"
#include "ui/screens/ResultScreen.h"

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

    /// The outcome being shown: a copy of the match's, taken once it was decided (empty
    /// before the screen's first show of a won match).
    const Data::MatchOutcome& Shown() const { return _shown; }
    /// True once the coins have landed (continue is then out).
    bool IsResultOver() const { return _resultOver; }

    void ShowScreen() override;

protected:
    void OnShow() override;

private:
    Engine::Routine ShowResult();
    void FillPanel();
    Engine::Routine PlayResult();

    bool _resultOver = false;
    Data::MatchOutcome _shown;
};

} // namespace Tumbledome::UI
