/*
 * Fills the lose screen when it shows: the end cause read from the GameManager becomes a sentence,
 * the tournament views are refreshed and the continue control is scheduled last.
 */
#include "ui/screens/LoseScreen.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "match/manager/GameManager.h"
#include "ui/tournament/TournamentTimeline.h"

namespace Tumbledome::UI {

I18n::Key LoseScreen::ReasonFor(MatchEndCause cause) {
    switch (cause) {
    case MatchEndCause::Bomb:
        return I18n::Tx("The bomb went off in your hands!");
    case MatchEndCause::Slam:
        return I18n::Tx("You were slammed!");
    case MatchEndCause::Left:
        return I18n::Tx("You left the match.");
    // These two share the fallback below, so a loss without a specific cause still gets a
    // sentence.
    case MatchEndCause::Won:
    case MatchEndCause::None:
        break;
    }
    return I18n::Tx("Knocked out!");
}

void LoseScreen::OnShow() {
    if (!IsVisible()) return;
    if (reason && GameManager::HasInstance()) I18n::Show(*reason, ReasonFor(GameManager::Instance().PlayerEndCause()));
    if (timeline) timeline->Refresh(false);
    if (tournamentPosition) tournamentPosition->Refresh();
    RevealContinueAfter(continueDelay);
}

} // namespace Tumbledome::UI
