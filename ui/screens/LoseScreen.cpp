#include "ui/screens/LoseScreen.h"

#include "engine/ui/TextLabel.h"
#include "match/manager/GameManager.h"
#include "ui/tournament/TournamentTimeline.h"

namespace Tumbledome::UI {

const char* LoseScreen::ReasonFor(MatchEndCause cause) {
    switch (cause) {
    case MatchEndCause::Bomb: return "The bomb went off in your hands!";
    case MatchEndCause::Slam: return "You were slammed!";
    case MatchEndCause::Left: return "You left the match.";
    case MatchEndCause::Won:
    case MatchEndCause::None: break;
    }
    return "Knocked out!";
}

void LoseScreen::OnShow() {
    if (!IsVisible()) return;
    if (reason && GameManager::HasInstance()) reason->Text(ReasonFor(GameManager::Instance().PlayerEndCause()));
    if (timeline) timeline->Refresh(false);
    if (tournamentPosition) tournamentPosition->Refresh();
    RevealContinueAfter(continueDelay);
}

} // namespace Tumbledome::UI
